#pragma once
// The counter sale's screens, registered by their class names at start.

namespace counter {

void RegistraBalcao();

} // namespace counter
