/*
 * Reads the duel's exchange record, answering an index out of range with nullptr or false, and
 * clears the flags of one turn while exchanges 0 and 4 keep theirs.
 */
#include "online/NetData.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<NetData>("NetData");
}  // namespace

const AllyData* NetDataFields::MonsterGet(int k) const {
    if (k < 0 || k >= 4 || !monster[static_cast<size_t>(k)]) return nullptr;
    return &*monster[static_cast<size_t>(k)];
}

bool NetDataFields::complete(int m) const {
    if (m < 0 || m >= kExchanges) return false;
    return noNeedSend[static_cast<size_t>(m)] && sendNoNeed[static_cast<size_t>(m)];
}

void NetDataFields::clearTurnFlags() {
    for (size_t m = 1; m <= 3; ++m) noNeedSend[m] = sendNoNeed[m] = getEnemy[m] = false;
}
