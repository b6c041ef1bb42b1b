// The two screens: the 25-row text screen and the 640 x 350 graphics screen. The games choose one
// through console.h; the hosts read which one the model shows.
#pragma once

enum class ScreenMode { Text, Graphics };
