#include "app/ui/display/wayland/wheel_notches.h"

namespace ui::display {

namespace {

// A part of a notch turned the other way is no part of this one.
template <typename T>
T Gather(T rest, T more) {
    if ((rest > 0 && more < 0) || (rest < 0 && more > 0)) rest = 0;
    return rest + more;
}

}  // namespace

int WheelNotches::EndFrame() {
    int towardsUser = 0;
    // Each later form comes with the ones before it in the same frame, for
    // older clients: the finest one given counts, once.
    if (m_has120) {
        m_rest120 = Gather(m_rest120, m_frame120);
        towardsUser = m_rest120 / 120;
        m_rest120 -= towardsUser * 120;
    } else if (m_hasSteps) {
        towardsUser = m_frameSteps;
    } else if (m_hasDistance) {
        m_restDistance = Gather(m_restDistance, m_frameDistance);
        towardsUser = static_cast<int>(m_restDistance / kDistancePerNotch);
        m_restDistance -= towardsUser * kDistancePerNotch;
    }
    m_frame120 = m_frameSteps = 0;
    m_frameDistance = 0;
    m_has120 = m_hasSteps = m_hasDistance = false;
    return -towardsUser;
}

}  // namespace ui::display
