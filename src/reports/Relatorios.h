#pragma once
// The report screens, registered by their class names at start.

namespace reports {

void RegistraRelatorios();

} // namespace reports
