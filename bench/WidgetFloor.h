// The widget floor of opening the manager window: the same window with the same controls,
// built from plain Qt widgets, empty (no rows, no models of ours, no host calls), created and
// shown until its first paint.
#pragma once

namespace bench {

// Milliseconds from the start of the window's construction to its first paint; the window is
// destroyed afterwards, outside the time.
double openWidgetFloor();

}  // namespace bench
