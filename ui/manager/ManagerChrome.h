// The manager window's chrome: its registration with the host's layout adjuster, the skin's
// pictures and colour, and the pane buttons that hand minimise, restore and maximise to the
// adjuster.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "toolkit/Controls.h"

namespace vote::manager {

// Action numbers as the adjuster takes them; also the index of the button kind.
enum class PaneAction { Minimise = 0, Restore = 1, Maximise = 2 };

// The nine picture buttons: [kind][set], kind in PaneAction order, sets 1 to 3.
using PaneButtons = std::array<std::array<toolkit::PictureButton*, 3>, 3>;

// Hands the horizontal splitter, the two panes beside it, the buttons of sets 1 and 2 and the
// filler label to the adjuster.
void registerWithAdjuster(const toolkit::Window& window, const toolkit::Control& splitter,
                          const toolkit::Control& upperPane, const toolkit::Control& lowerPane,
                          const PaneButtons& buttons, const toolkit::Control& filler);

// The twelve pictures, each fetched once for the three buttons of its kind.
void applyButtonPictures(const PaneButtons& buttons);

// The tool bar's image group and the banner's picture.
void applyToolBarAndBannerPictures(toolkit::ToolBar& toolBar, toolkit::PictureBox& banner);

// One fetch of the background colour, set on the window and then on each target in order.
void applyBackgroundColour(toolkit::Window& window, std::initializer_list<toolkit::Control*> targets);

// A click on a pane button of set 1 or 2.
void paneButtonClicked(const toolkit::Window& window, int set, PaneAction action);

}  // namespace vote::manager
