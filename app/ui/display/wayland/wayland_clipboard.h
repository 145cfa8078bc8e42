// The clipboard (wl_data_device) and the primary selection
// (zwp_primary_selection_device_v1): owning them with our text, answering
// the programs that ask for it, and asking another owner for its text,
// which comes later as an event. Nothing waits.
#pragma once

#include <wayland-client.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/ui/display/wayland/selection_transfers.h"
#include "app/ui/display/wayland/wayland_seat_host.h"

struct zwp_primary_selection_device_manager_v1;
struct zwp_primary_selection_device_v1;
struct zwp_primary_selection_offer_v1;
struct zwp_primary_selection_source_v1;

namespace ui::display {

class WaylandClipboard {
public:
    // Either manager may be null where the compositor has none: that
    // selection then stays inside the program.
    WaylandClipboard(wl_display* display, wl_seat* seat, wl_data_device_manager* dataDevices,
                     zwp_primary_selection_device_manager_v1* primaryDevices, SeatHost& host, InputSerial& serial);
    ~WaylandClipboard();
    WaylandClipboard(const WaylandClipboard&) = delete;
    WaylandClipboard& operator=(const WaylandClipboard&) = delete;

    void SetClipboard(const std::string& text);
    // As Driver::Clipboard: true with the text when it is at hand (ours, or
    // nobody's), false when another program's is asked for: then it comes
    // as a Paste event, or not at all.
    bool Clipboard(std::string& text);
    void SetSelection(const std::string& text);
    // A middle click's event: pushed with the primary selection's text now
    // when it is at hand, else once its owner has sent it.
    void PasteSelection(InputEvent event);

    // The pipes in transfer, for the driver's wait, and after it.
    void AppendPollFds(std::vector<pollfd>& fds) const;
    void Ready(std::span<const pollfd> fds);
    // When another program's transfer is given up, and the giving up.
    std::optional<TextReceiver::Clock::time_point> Due() const { return m_receiver.Due(); }
    void Elapsed(TextReceiver::Clock::time_point now) { m_receiver.Elapsed(now); }

    // What an offer's types are, for either selection.
    struct Offer {
        void* proxy = nullptr;
        bool primary = false;
        std::vector<std::string> types;
    };
    // What we offer, for either selection.
    struct Source {
        WaylandClipboard* owner = nullptr;
        void* proxy = nullptr;
        bool primary = false;
        std::shared_ptr<const std::string> text;
    };

private:
    // A selection's side: what we hold and own, and another owner's offer.
    struct Side {
        std::string text;
        Source* source = nullptr;  // ours while the compositor keeps it
        Offer* offer = nullptr;    // the current one, when another program's
    };

    void Own(Side& side, bool primary, const std::string& text);
    // True with the text at hand; false when it was asked of its owner.
    bool Ask(Side& side, InputEvent event, std::string& text);
    void Offered(Offer* offer);
    void Selected(bool primary, void* offerProxy);
    void Dropped(void* offerProxy);
    void DestroyOffer(Offer* offer);
    void DestroySource(Source* source);
    Offer* Find(void* proxy);
    friend struct ClipboardListeners;

    wl_display* m_display;
    wl_data_device_manager* m_dataDevices;
    zwp_primary_selection_device_manager_v1* m_primaryDevices;
    wl_data_device* m_dataDevice = nullptr;
    zwp_primary_selection_device_v1* m_primaryDevice = nullptr;
    SeatHost& m_host;
    InputSerial& m_serial;
    Side m_clipboard;
    Side m_primary;
    // Every offer we hold: the selections', and any just introduced.
    std::vector<std::unique_ptr<Offer>> m_offers;
    std::vector<std::unique_ptr<Source>> m_sources;
    TextSender m_sender;
    TextReceiver m_receiver;
};

}  // namespace ui::display
