#pragma once

namespace dv::game {

// The usual button click: "ClickSound" through the named sound player, when "Sounds" is on.
void click();

}  // namespace dv::game
