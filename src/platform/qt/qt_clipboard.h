#pragma once

#include "platform/base/window_system.h"

namespace tintaro::qt {

// The desktop's clipboard through the toolkit, which answers other programs' requests while the
// program runs and offers the text to a clipboard manager, where there is one, when it ends.
class QtClipboard : public Clipboard {
 public:
  void setText(std::string_view text) override;
};

}  // namespace tintaro::qt
