#pragma once
// The colours of form 111: the field backgrounds and the verdict and field texts.
#include "platform/OperatorSurface.h"

namespace orvane {

namespace colour {
inline constexpr Rgb kTeal{170, 220, 220};
inline constexpr Rgb kGrey{225, 225, 225};
inline constexpr Rgb kLightYellow{255, 255, 200};
inline constexpr Rgb kBeige{236, 233, 216};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
}  // namespace colour

}  // namespace orvane
