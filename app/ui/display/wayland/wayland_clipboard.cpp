#include "app/ui/display/wayland/wayland_clipboard.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "primary-selection-unstable-v1-client-protocol.h"


namespace ui::display {

namespace {

// How long another program may take to hand over its selection.
constexpr std::chrono::seconds kSelectionWait{2};

// What we offer, as X11 programs and Wayland ones name UTF-8 text.
constexpr const char* kOfferedTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "TEXT", "STRING", "text/plain"};

// What we take, best first: UTF-8 under each name, then Latin-1.
constexpr const char* kUtf8Types[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "TEXT"};
constexpr const char* kLatin1Type = "STRING";

}  // namespace

// The protocols' callbacks, each handing over to the clipboard.
struct ClipboardListeners {
    using Offer = WaylandClipboard::Offer;
    using Source = WaylandClipboard::Source;

    // Only the types asked for are kept, each once: an offer may name
    // thousands.
    static void AddType(void* data, const char* type) {
        auto& types = static_cast<Offer*>(data)->types;
        const auto taken = [type](const char* t) { return std::strcmp(t, type) == 0; };
        if (std::none_of(std::begin(kUtf8Types), std::end(kUtf8Types), taken) && !taken(kLatin1Type)) return;
        if (std::find(types.begin(), types.end(), type) == types.end()) types.emplace_back(type);
    }

    static void DataOffer(void* data, wl_data_device*, wl_data_offer* offer) {
        auto* self = static_cast<WaylandClipboard*>(data);
        auto o = std::make_unique<Offer>();
        o->proxy = offer;
        wl_data_offer_add_listener(offer, &kDataOffer, o.get());
        self->Offered(o.release());
    }
    // Nothing is dropped on us: a drag's offer goes at once.
    static void Enter(void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                      wl_data_offer* offer) {
        if (offer != nullptr) static_cast<WaylandClipboard*>(data)->Dropped(offer);
    }
    static void Leave(void*, wl_data_device*) {}
    static void Motion(void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
    static void Drop(void*, wl_data_device*) {}
    static void Selection(void* data, wl_data_device*, wl_data_offer* offer) {
        static_cast<WaylandClipboard*>(data)->Selected(false, offer);
    }
    static constexpr wl_data_device_listener kDataDevice = {DataOffer, Enter, Leave, Motion, Drop, Selection};

    static void OfferType(void* data, wl_data_offer*, const char* type) { AddType(data, type); }
    static void SourceActions(void*, wl_data_offer*, std::uint32_t) {}
    static void Action(void*, wl_data_offer*, std::uint32_t) {}
    static constexpr wl_data_offer_listener kDataOffer = {OfferType, SourceActions, Action};

    static void Target(void*, wl_data_source*, const char*) {}
    static void Send(void* data, wl_data_source*, const char*, std::int32_t fd) {
        auto* source = static_cast<Source*>(data);
        source->owner->m_sender.Send(fd, source->text);
    }
    static void Cancelled(void* data, wl_data_source*) {
        auto* source = static_cast<Source*>(data);
        source->owner->DestroySource(source);
    }
    static void DropPerformed(void*, wl_data_source*) {}
    static void Finished(void*, wl_data_source*) {}
    static void SourceAction(void*, wl_data_source*, std::uint32_t) {}
    static constexpr wl_data_source_listener kDataSource = {Target,   Send,         Cancelled, DropPerformed,
                                                            Finished, SourceAction};

    static void PrimaryOffer(void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer) {
        auto* self = static_cast<WaylandClipboard*>(data);
        auto o = std::make_unique<Offer>();
        o->proxy = offer;
        o->primary = true;
        zwp_primary_selection_offer_v1_add_listener(offer, &kPrimaryOfferListener, o.get());
        self->Offered(o.release());
    }
    static void PrimarySelection(void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer) {
        static_cast<WaylandClipboard*>(data)->Selected(true, offer);
    }
    static constexpr zwp_primary_selection_device_v1_listener kPrimaryDevice = {PrimaryOffer, PrimarySelection};

    static void PrimaryType(void* data, zwp_primary_selection_offer_v1*, const char* type) { AddType(data, type); }
    static constexpr zwp_primary_selection_offer_v1_listener kPrimaryOfferListener = {PrimaryType};

    static void PrimarySend(void* data, zwp_primary_selection_source_v1*, const char*, std::int32_t fd) {
        auto* source = static_cast<Source*>(data);
        source->owner->m_sender.Send(fd, source->text);
    }
    static void PrimaryCancelled(void* data, zwp_primary_selection_source_v1*) {
        auto* source = static_cast<Source*>(data);
        source->owner->DestroySource(source);
    }
    static constexpr zwp_primary_selection_source_v1_listener kPrimarySource = {PrimarySend, PrimaryCancelled};
};

WaylandClipboard::WaylandClipboard(wl_display* display, wl_seat* seat, wl_data_device_manager* dataDevices,
                                   zwp_primary_selection_device_manager_v1* primaryDevices, SeatHost& host,
                                   InputSerial& serial)
    : m_display(display), m_dataDevices(dataDevices), m_primaryDevices(primaryDevices), m_host(host),
      m_serial(serial) {
    if (m_dataDevices != nullptr && seat != nullptr) {
        m_dataDevice = wl_data_device_manager_get_data_device(m_dataDevices, seat);
        wl_data_device_add_listener(m_dataDevice, &ClipboardListeners::kDataDevice, this);
    }
    if (m_primaryDevices != nullptr && seat != nullptr) {
        m_primaryDevice = zwp_primary_selection_device_manager_v1_get_device(m_primaryDevices, seat);
        zwp_primary_selection_device_v1_add_listener(m_primaryDevice, &ClipboardListeners::kPrimaryDevice, this);
    }
}

WaylandClipboard::~WaylandClipboard() {
    m_receiver.Cancel();
    while (!m_sources.empty()) DestroySource(m_sources.back().get());
    while (!m_offers.empty()) DestroyOffer(m_offers.back().get());
    if (m_dataDevice != nullptr) {
        if (wl_data_device_get_version(m_dataDevice) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION)
            wl_data_device_release(m_dataDevice);
        else
            wl_data_device_destroy(m_dataDevice);
    }
    if (m_primaryDevice != nullptr) zwp_primary_selection_device_v1_destroy(m_primaryDevice);
}

WaylandClipboard::Offer* WaylandClipboard::Find(void* proxy) {
    for (const auto& o : m_offers)
        if (o->proxy == proxy) return o.get();
    return nullptr;
}

void WaylandClipboard::Offered(Offer* offer) { m_offers.emplace_back(offer); }

void WaylandClipboard::Dropped(void* proxy) {
    if (Offer* o = Find(proxy)) DestroyOffer(o);
}

void WaylandClipboard::Selected(bool primary, void* proxy) {
    Side& side = primary ? m_primary : m_clipboard;
    Offer* now = proxy != nullptr ? Find(proxy) : nullptr;
    if (side.offer != nullptr && side.offer != now) DestroyOffer(side.offer);
    side.offer = now;
}

void WaylandClipboard::DestroyOffer(Offer* offer) {
    for (Side* side : {&m_clipboard, &m_primary})
        if (side->offer == offer) side->offer = nullptr;
    if (offer->primary) zwp_primary_selection_offer_v1_destroy(static_cast<zwp_primary_selection_offer_v1*>(offer->proxy));
    else wl_data_offer_destroy(static_cast<wl_data_offer*>(offer->proxy));
    std::erase_if(m_offers, [offer](const auto& o) { return o.get() == offer; });
}

void WaylandClipboard::DestroySource(Source* source) {
    for (Side* side : {&m_clipboard, &m_primary})
        if (side->source == source) side->source = nullptr;
    if (source->primary)
        zwp_primary_selection_source_v1_destroy(static_cast<zwp_primary_selection_source_v1*>(source->proxy));
    else
        wl_data_source_destroy(static_cast<wl_data_source*>(source->proxy));
    std::erase_if(m_sources, [source](const auto& s) { return s.get() == source; });
}

void WaylandClipboard::Own(Side& side, bool primary, const std::string& text) {
    side.text = text;
    auto source = std::make_unique<Source>();
    source->owner = this;
    source->primary = primary;
    source->text = std::make_shared<const std::string>(text);
    if (primary) {
        if (m_primaryDevice == nullptr) return;
        auto* p = zwp_primary_selection_device_manager_v1_create_source(m_primaryDevices);
        source->proxy = p;
        for (const char* type : kOfferedTypes) zwp_primary_selection_source_v1_offer(p, type);
        zwp_primary_selection_source_v1_add_listener(p, &ClipboardListeners::kPrimarySource, source.get());
        zwp_primary_selection_device_v1_set_selection(m_primaryDevice, p, m_serial.last);
    } else {
        if (m_dataDevice == nullptr) return;
        wl_data_source* d = wl_data_device_manager_create_data_source(m_dataDevices);
        source->proxy = d;
        for (const char* type : kOfferedTypes) wl_data_source_offer(d, type);
        wl_data_source_add_listener(d, &ClipboardListeners::kDataSource, source.get());
        wl_data_device_set_selection(m_dataDevice, d, m_serial.last);
    }
    // The source set before replaces ours: the compositor cancels it.
    side.source = source.get();
    m_sources.push_back(std::move(source));
    wl_display_flush(m_display);
}

void WaylandClipboard::SetClipboard(const std::string& text) { Own(m_clipboard, false, text); }

void WaylandClipboard::SetSelection(const std::string& text) {
    if (m_primary.source != nullptr && text == m_primary.text) return;
    Own(m_primary, true, text);
}

bool WaylandClipboard::Clipboard(std::string& text) {
    InputEvent paste;
    paste.kind = InputEvent::Kind::Paste;
    return Ask(m_clipboard, std::move(paste), text);
}

void WaylandClipboard::PasteSelection(InputEvent event) {
    std::string text;
    if (!Ask(m_primary, event, text) || text.empty()) return;
    event.text = std::move(text);
    m_host.Push(std::move(event));
}

// Ours, or nobody's, is at hand. Another owner is asked, and the loop goes
// on: an owner that never answers must not freeze the dialog.
bool WaylandClipboard::Ask(Side& side, InputEvent event, std::string& text) {
    text.clear();
    const bool primary = &side == &m_primary;
    // Without the protocol the selection never left the program.
    if (side.source != nullptr || (primary ? m_primaryDevice : static_cast<void*>(m_dataDevice)) == nullptr) {
        text = side.text;
        return true;
    }
    if (side.offer == nullptr) return true;
    const std::vector<std::string>& types = side.offer->types;
    const char* type = nullptr;
    for (const char* t : kUtf8Types)
        if (type == nullptr && std::find(types.begin(), types.end(), t) != types.end()) type = t;
    const bool latin1 = type == nullptr && std::find(types.begin(), types.end(), kLatin1Type) != types.end();
    if (latin1) type = kLatin1Type;
    if (type == nullptr) return true;  // no text in it
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return true;
    if (primary)
        zwp_primary_selection_offer_v1_receive(static_cast<zwp_primary_selection_offer_v1*>(side.offer->proxy), type,
                                               fds[1]);
    else
        wl_data_offer_receive(static_cast<wl_data_offer*>(side.offer->proxy), type, fds[1]);
    wl_display_flush(m_display);
    close(fds[1]);
    // A later request replaces this one.
    m_receiver.Start(fds[0], std::move(event), latin1, TextReceiver::Clock::now() + kSelectionWait);
    return false;
}

void WaylandClipboard::AppendPollFds(std::vector<pollfd>& fds) const {
    m_sender.AppendPollFds(fds);
    m_receiver.AppendPollFds(fds);
}

void WaylandClipboard::Ready(std::span<const pollfd> fds) {
    m_sender.Ready(fds);
    if (auto e = m_receiver.Ready(fds, TextReceiver::Clock::now())) m_host.Push(std::move(*e));
}

}  // namespace ui::display
