#pragma once

namespace vantor::platform {

// Gives every window the look its layout was drawn for (the design face at its small size as
// the default font, one widget style on every desktop) and the roles a screen reader needs.
void PrepareApplication();

}  // namespace vantor::platform
