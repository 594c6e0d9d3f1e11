// The monster box's states panel.
#include <string>

#include "engine/object/GameObject.h"
#include "lab/MonsterBank.h"
#include "lab/ScreenParts.h"

using namespace ScreenParts;

// Fills the panel for list index `num`. Both -1, which start() passes to blank it, and an index
// past the list end up in the dash branch, because entry() returns null for them.
void MonsterBank::states(int num) {
    const AllyData* a = entry(num);
    if (num < 0 || !a || a->ID < 0) {
        // Each slot written further down is also reset here, so nothing of the previous monster
        // stays on the panel.
        setText(statesObj[0], "----------");
        setText(statesObj[1], "---\n---\n---\n---\n---");
        setText(statesObj[2], "---\n---\n---");
        for (size_t i = 3; i < 6; ++i) setText(statesObj[i], "");
        for (size_t i = 6; i < 9; ++i) setText(statesObj[i], "---");
        setImage(iconObj, emptyBox);
        return;
    }
    setText(statesObj[0], a->Name);
    std::string values;
    for (int v : {a->Attack, a->Defence, a->Magic, a->MagicDef, a->Speed}) values += std::to_string(v) + "\n";
    setText(statesObj[1], values);
    setText(statesObj[2], std::to_string(a->Exp) + "\n" + std::to_string(a->NextExp) + "\n" + std::to_string(a->CharaPt));
    setText(statesObj[3], "");
    const TraitLines traits = traitLines(*a, monDB, charDB);
    setText(statesObj[4], traits.names);
    setText(statesObj[5], traits.ranks);
    setText(statesObj[6], std::to_string(a->Level));
    setText(statesObj[7], std::to_string(a->HP));
    setText(statesObj[8], std::to_string(a->SP));
    // A species without an icon gets the empty box picture, so the last monster's icon does not
    // linger.
    Sprite* icon = speciesIcon(world(), monDB, a->ID);
    setImage(iconObj, icon ? icon : emptyBox);
}
