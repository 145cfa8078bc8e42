// A wheel's turns as the compositor reports them, in whichever form its
// version and the device give (high-resolution 120ths of a notch, whole
// notches, or a continuous distance), gathered frame by frame into the
// notches a list scrolls by.
#pragma once

namespace ui::display {

class WheelNotches {
public:
    // The vertical axis's parts of one frame; positive is towards the user.
    void Value120(int value) { m_frame120 += value, m_has120 = true; }
    void Discrete(int steps) { m_frameSteps += steps, m_hasSteps = true; }
    void Continuous(double distance) { m_frameDistance += distance, m_hasDistance = true; }
    // The device stopped scrolling: what is left of a notch is dropped.
    void Stop() { m_rest120 = 0, m_restDistance = 0; }
    // The frame is whole: the notches it makes, positive away from the user
    // as the layer counts them; parts of a notch wait for the next frames.
    int EndFrame();

    // How far a continuous scroll goes for a notch: what a wheel's click
    // reports where it reports nothing else.
    static constexpr double kDistancePerNotch = 10.0;

private:
    int m_frame120 = 0, m_frameSteps = 0;
    double m_frameDistance = 0;
    bool m_has120 = false, m_hasSteps = false, m_hasDistance = false;
    int m_rest120 = 0;
    double m_restDistance = 0;
};

}  // namespace ui::display
