/*
 * Decodes a picture from a file or from memory into a bitmap that GDI can draw. Both ways in get a
 * factory, open a decoder on their source and hand it to FirstFrame, which converts the first
 * frame to one pixel format and copies it into a DIB section. A failure at any step gives nullptr,
 * and the holders release whatever was obtained by then. The result keeps no tie to the decoder or
 * its source.
 */
#include "win32/WicPicture.h"

#include <wincodec.h>

namespace {

// Releases a COM interface when it goes.
template <typename T>
class Com {
  public:
    Com() = default;
    ~Com() {
        if (p_) {
            p_->Release();
        }
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    // For a holder that is still empty: a pointer already held would be overwritten without being
    // released.
    T** Out() { return &p_; }
    T* operator->() const { return p_; }
    T* Get() const { return p_; }

  private:
    T* p_ = nullptr;
};

}  // namespace

Win32Picture::~Win32Picture() {
    // Null when the bitmap could not be created, as FirstFrame then drops the picture half made.
    if (bitmap) {
        DeleteObject(bitmap);
    }
}

namespace {

// The pointer returned is borrowed: the caller's holder owns it. The result of starting COM is
// kept, so if that fails once, every later call gives nullptr.
IWICImagingFactory* Factory(Com<IWICImagingFactory>& factory) {
    // COM is started on the window's thread with the first picture, not before the window.
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(com) ||
        FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out())))) {
        return nullptr;
    }
    return factory.Get();
}

// The first frame of the decoder as a bitmap of 32-bit pixels.
std::shared_ptr<const Win32Picture> FirstFrame(IWICImagingFactory* factory,
                                               IWICBitmapDecoder* decoder) {
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    // The chain stops at the first failure, so no step uses an interface that an earlier one did
    // not deliver.
    if (FAILED(decoder->GetFrame(0, frame.Out())) ||
        FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom))) {
        return nullptr;
    }
    UINT width = 0;
    UINT height = 0;
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 32768 ||
        height > 32768) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    auto picture = std::make_shared<Win32Picture>();
    // The bitmap owns the memory that bits points to; CopyPixels below writes straight into it.
    picture->bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!picture->bitmap) {
        return nullptr;
    }
    // Rows of 32-bit pixels already end on a DWORD, as a DIB requires, so no padding is added: a
    // width of 3 gives 12 bytes.
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
        return nullptr;
    }
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    return picture;
}

}  // namespace

std::shared_ptr<const Win32Picture> DecodePicture(const std::filesystem::path& file) {
    Com<IWICImagingFactory> factory;
    Com<IWICBitmapDecoder> decoder;
    if (!Factory(factory) ||
        FAILED(factory->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.Out()))) {
        return nullptr;
    }
    // The pixels are copied before this returns, so the decoder and the factory can be released
    // right after.
    return FirstFrame(factory.Get(), decoder.Get());
}

std::shared_ptr<const Win32Picture> DecodePictureBytes(const std::vector<uint8_t>& bytes) {
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    // Empty input is turned away first, before COM is started for it.
    if (bytes.empty() || !Factory(factory) || FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                            static_cast<DWORD>(bytes.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnLoad,
                                                decoder.Out()))) {
        return nullptr;
    }
    return FirstFrame(factory.Get(), decoder.Get());
}
