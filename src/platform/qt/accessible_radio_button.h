#pragma once

namespace tintaro::qt {

// Lets screen readers see every radio button as one. The toolkit presents a radio button
// that it does not group itself (autoExclusive off, as the model does the grouping here) as
// a check box.
void presentRadioButtonsAsRadioButtons();

}  // namespace tintaro::qt
