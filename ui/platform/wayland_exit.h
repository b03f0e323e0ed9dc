#pragma once
// Qt 6.4's Wayland platform can hang for good while it is torn down (two
// threads of its own wait on each other inside libwayland): on Wayland the
// program ends without tearing Qt down. See docs/desktops.md.

namespace srednee::ui {

// Once the windows are gone: on Wayland ends the process at once with
// `status`, output flushed; elsewhere returns `status`.
int skipWaylandTeardown(int status);

}  // namespace srednee::ui
