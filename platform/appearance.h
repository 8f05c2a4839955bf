#pragma once

namespace vantor::platform {

// Gives every window the look its layout was drawn for: the design face at its small size as
// the default font, and one widget style on every desktop.
void UseDesignAppearance();

}  // namespace vantor::platform
