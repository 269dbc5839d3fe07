// The tally of one ballot: per option its number, text, vote count and, for a named ballot,
// the voters' names. Filled once by its created handler; it only displays.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/Grid.h"
#include "toolkit/Window.h"

namespace vote {

class VoteTallyWindow {
 public:
  explicit VoteTallyWindow(std::int32_t ballotId);
  VoteTallyWindow(const VoteTallyWindow&) = delete;
  VoteTallyWindow& operator=(const VoteTallyWindow&) = delete;

  // Runs the set-up and shows the window a little below and right of near (the manager's
  // rectangle), beside the other windows; the window keeps itself alive until it is closed.
  static void openBeside(std::int32_t ballotId, const toolkit::Rect& near);
  toolkit::Window& window() { return window_; }

 private:
  void on_VoteTallyWindow_created();
  void setUpColumns();
  void fillOptionRows();

  std::int32_t ballotId_;
  toolkit::Window window_;
  toolkit::Grid& 查看投票高级表格;
};

}  // namespace vote
