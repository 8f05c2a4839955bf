#pragma once

namespace vantor::platform {

// Ends the program at once: every window goes, nothing is asked.
void EndProgram();

}  // namespace vantor::platform
