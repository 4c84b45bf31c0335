#include "win32/AccessibleText.h"

#include "win32/WideText.h"

namespace {

// UI Automation's LiveSetting property and its value Polite, which the annotation service
// takes for a window of its own (uiautomationclient.h has them only for Windows 8 and later).
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr int kPolite = 1;
// The annotation service's class, which MinGW's oleacc library does not hold.
constexpr CLSID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

}  // namespace

AccessibleText::~AccessibleText() {
    if (services_) {
        services_->Release();
    }
}

IAccPropServices* AccessibleText::Services() {
    if (!tried_) {
        tried_ = true;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&services_)))) {
            services_ = nullptr;
        }
    }
    return services_;
}

void AccessibleText::SetName(HWND control, const std::string& name) {
    if (IAccPropServices* services = Services()) {
        std::wstring text = Widen(name);
        services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, text.data());
    }
}

void AccessibleText::SetDescription(HWND control, const std::string& description) {
    IAccPropServices* services = Services();
    if (!services) {
        return;
    }
    const MSAAPROPID property = PROPID_ACC_DESCRIPTION;
    if (description.empty()) {
        services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property,
                                 1);
        return;
    }
    std::wstring text = Widen(description);
    services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                             text.data());
}

void AccessibleText::MakeLive(HWND control) {
    if (IAccPropServices* services = Services()) {
        // Set by hand, not with oleaut32's VariantInit: that library is not loaded at the start.
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = kPolite;
        services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                              kLiveSettingProperty, polite);
    }
}

void AccessibleText::Tell(HWND control) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(kLiveRegionChanged, control, OBJID_CLIENT, CHILDID_SELF);
}
