#pragma once

#include "core/paper.h"

namespace vantor::platform {

// The paper of the system's locale: Letter where it measures in inches, A4 elsewhere.
Paper LocalePaper();

}  // namespace vantor::platform
