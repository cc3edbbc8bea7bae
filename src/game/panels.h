#pragma once

namespace truv {

struct Table;

// Portrait and name of each of the four players. A slot takes part when it holds
// a name; the registry's picture settings are read afresh for every slot.
void DrawPlayerPanels(Table& table);

}  // namespace truv
