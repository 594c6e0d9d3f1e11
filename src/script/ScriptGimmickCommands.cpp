// Commands that drive the map gimmicks on this object (coloured fires,
// treasure boxes, mushrooms and lotus leaves, map edits). Until an object
// carries the gimmick a line names, the line is reported and skipped.
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "script/ScriptRun.h"

namespace {
void missing(const GameObject& o, const std::string& keyword) {
    contentError("script of " + o.name() + ": " + keyword + " needs a map gimmick this object does not have");
}
}  // namespace

Routine ScriptRun::FireJudge(const Fields& f) {
    missing(*self(), f[0]);
    co_return;
}

Routine ScriptRun::FireOn(const Fields& f) {
    missing(*self(), f[0]);
    co_return;
}

Routine ScriptRun::TreasureBox(const Fields& f) {
    missing(*self(), f[0]);
    co_return;
}

Routine ScriptRun::ToMush(const Fields& f) {
    missing(*self(), f[0]);
    co_return;
}

Routine ScriptRun::ToHasu(const Fields& f) {
    missing(*self(), f[0]);
    co_return;
}

Routine ScriptRun::MapEdit(const Fields& f) {
    missing(*self(), f[0]);
    co_return;
}
