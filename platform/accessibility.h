#pragma once

class QWidget;

namespace vantor::platform {

// Tells assistive technology what Qt cannot infer: the main window is a window, not a bare
// client area; lines and bar tracks are decoration; a percent bar has a value.
void InstallAccessibleRoles();

// Lines and tracks: nothing to read, so a screen reader passes over them.
void MarkDecorative(QWidget& widget);

}  // namespace vantor::platform
