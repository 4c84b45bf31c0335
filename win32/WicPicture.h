#pragma once

#include "win32/WindowsApi.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "host/Host.h"

// A picture decoded by the Windows Imaging Component, as Picture1 draws it: a device-independent
// bitmap of 32-bit pixels, top row first.
struct Win32Picture : Picture {
    Win32Picture() = default;
    ~Win32Picture() override;
    Win32Picture(const Win32Picture&) = delete;
    Win32Picture& operator=(const Win32Picture&) = delete;

    HBITMAP bitmap = nullptr;
};

// Decodes the file (JPEG, and whatever else the system decodes); nullptr when it cannot.
// Called on the window's thread, where it starts COM the first time.
std::shared_ptr<const Win32Picture> DecodePicture(const std::filesystem::path& file);
// The same for a file's bytes held in memory.
std::shared_ptr<const Win32Picture> DecodePictureBytes(const std::vector<uint8_t>& bytes);
