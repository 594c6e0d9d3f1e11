/*
 * Drives the message window through pointers that find looks up once by name. The other methods
 * skip whatever was not found, so they can be called without a complete window, and visibility is
 * nothing more than the position of the parts.
 */
#include "script/MessageWindow.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MessageAdvance.h"

namespace {
// The Text may sit on a child of the object, while rectOf looks only at the object itself.
Text* textOf(GameObject* o) { return o ? o->getComponentInChildren<Text>() : nullptr; }
RectTransform* rectOf(GameObject* o) { return o ? o->getComponent<RectTransform>() : nullptr; }
void place(GameObject* o, Vec3 at) {
    if (o) o->setLocalPosition(at);
}
}  // namespace

void MessageWindow::find(World& world) {
    M_name = world.find("M_name");
    M_message = world.find("M_message");
    M_text = world.find("M_text");
    nameText = textOf(M_name);
    messageText = textOf(M_text);
    nameRect = rectOf(M_name);
    messageRect = rectOf(M_message);
    textRect = rectOf(M_text);
}

void MessageWindow::setName(const std::string& name) {
    if (nameText) nameText->text = name;
}

void MessageWindow::setMessage(const std::string& text) {
    if (messageText) messageText->text = text;
}

void MessageWindow::show(const std::string& name, const std::string& text) {
    setName(name);
    setMessage(text);
    showWindow();
}

void MessageWindow::showWindow() {
    place(M_name, kNameShown);
    place(M_message, kMessageShown);
    place(M_text, kTextShown);
}

// The texts stay as they were, so showWindow alone brings the last message back.
void MessageWindow::hide() {
    place(M_name, kNameHidden);
    place(M_message, kMessageHidden);
    place(M_text, kTextHidden);
}

// Only the frame is checked, by exact comparison with the constant that showWindow places it at.
bool MessageWindow::shown() const { return M_message && M_message->localPosition() == kMessageShown; }

Routine MessageWindow::acknowledge(const Input& input) { return waitMessageAdvance(input); }
