// F12's pictures: a time-stamped name in the current folder and the PNG file itself.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// "<prefix>-YYYYMMDD-HHMMSS.png" for the local time `when`; when `taken` says that name is in use
// (another picture in the same second), "-2", "-3" and so on go before ".png".
std::string ScreenshotName(std::string_view prefix, const std::tm& when,
                           const std::function<bool(const std::string&)>& taken);

// Writes `rgb` (three bytes a pixel, row by row) as a PNG file. The picture appears under `path`
// only when complete; false with `error` on failure.
bool WriteRgbPng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width,
                 int height, std::string& error);
