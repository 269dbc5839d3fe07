// The toolkit's handlers (events, window procedures, test hooks) run from inside Qt's event
// dispatch, and no exception may travel through Qt. One that a handler throws ends the
// innermost modal loop and is thrown again by that window's showModal(), so that it reaches
// whoever opened the window; with no modal loop running it ends only the event in hand.
#pragma once

#include <exception>
#include <utility>

namespace toolkit {

void keepFromQt(std::exception_ptr error);

template <class Handler>
void runHandler(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    keepFromQt(std::current_exception());
  }
}

}  // namespace toolkit
