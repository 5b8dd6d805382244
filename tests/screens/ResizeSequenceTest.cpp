// After any sequence of resizes, turns and panel moves the screen is laid out as a fresh
// start at the final size lays it out: every view the user can see has the frame it has
// there.
#include "DeviceFixture.h"

#include <ViewTab.h>

#include <algorithm>
#include <sstream>

namespace {

// One thing a user does: give the window a width, turn the device (as Ctrl+R does), or
// tap a panel's tab; then some time passes before the next.
struct Step {
    // Width uses `width`. Every kind uses `wait`, which the clock advances after the action, so a
    // short wait makes the next step land while the previous one is still animating.
    enum class Kind { Width, Turn, TapLog, TapNotes } kind;
    double width = 0;
    double wait = 0; // seconds
};

Step width(double w, double wait) {
    return {Step::Kind::Width, w, wait};
}
// Two turns flip the orientation twice, so the device ends where it began. Only the time between
// them changes.
Step turn(double wait = 0.5) {
    return {Step::Kind::Turn, 0, wait};
}
// Panel taps always wait 1.5 s, which leaves the panel's move time to finish before the next step.
Step tapLog() {
    return {Step::Kind::TapLog, 0, 1.5};
}
Step tapNotes() {
    return {Step::Kind::TapNotes, 0, 1.5};
}

struct Sequence {
    const char* name;
    bool phone;
    std::vector<Step> steps;
};

// gtest prints a parameter with this, so a failure names its sequence instead of dumping the
// struct's bytes.
void PrintTo(const Sequence& s, std::ostream* out) {
    *out << s.name;
}

// Widths from `from` down to `to` inclusive, 50 apart. stepsDown(974, 624, …) gives 974, 924, …,
// 674, 624, which is eight steps. If `from` < `to` the result is empty.
std::vector<Step> stepsDown(double from, double to, double wait) {
    std::vector<Step> steps;
    for (double w = from; w >= to; w -= 50)
        steps.push_back(width(w, wait));
    return steps;
}

std::vector<Sequence> sequences() {
    // Eight narrowing steps 0.2 s apart, then straight back to 1024 with no wait. The quick
    // variant below has no waits between steps and 0.1 s after the return.
    auto narrowing = stepsDown(974, 624, 0.2);
    narrowing.push_back(width(1024, 0));
    auto quickNarrowing = stepsDown(974, 624, 0);
    quickNarrowing.push_back(width(1024, 0.1));
    return {
        {"CompactAndBack", false, {width(680, 2.5), width(1024, 0)}},
        {"CompactAndBackAtOnce", false, {width(680, 0), width(1024, 0)}},
        {"CompactAndBackIn500ms", false, {width(500, 0.5), width(1024, 0)}},
        {"CompactAndBackToNarrow", false, {width(680, 2.5), width(720, 0)}},
        {"CompactAndBackInSteps", false, {width(680, 2.5), width(780, 0.1), width(880, 0.1), width(1024, 0)}},
        {"NarrowingInStepsThenBack", false, narrowing},
        {"NarrowingQuicklyThenBack", false, quickNarrowing},
        {"CompactThenTurn", false, {width(600, 2.5), turn(), turn(), width(1024, 0)}},
        {"TurnTurnAndNarrow", false, {turn(), turn(), width(800, 0)}},
        {"PortraitCompactAndBack", false, {turn(), width(600, 2.5), width(768, 0)}},
        {"LogOpenThroughCompact", false, {tapLog(), width(700, 0.2), width(680, 2.5), width(1024, 0), turn()}},
        {"BothOpenTurnAndBack", false, {tapNotes(), tapLog(), turn(), turn()}},
        {"LogOpenInPortraitThenTurn", false, {turn(), tapLog(), turn()}},
        {"PhoneTurns", true, {turn(), turn(0), turn()}},
        {"PhonePanelsAndTurn", true, {tapNotes(), tapLog(), turn(), turn()}},
    };
}

class ResizeSequenceTest : public DeviceFixture, public ::testing::WithParamInterface<Sequence> {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        // The flag picks which device the fixture sets up, before any launch in the test.
        useDevice(GetParam().phone);
        SettingsManager::setSettingWithBool(SettingsAccessedKey, true);
    }

    // A launch in landscape at the full width, as a returning user who works in
    // landscape finds it.
    void launchInLandscape() {
        // Quits, launches in portrait, then turns to LandscapeLeft and gives the rotation 1.5 s.
        // The test calls this twice, and both calls go through the same steps.
        iPhoneViewController::forgetOneTimeLayout();
        quit();
        turnTo(ui::DeviceOrientation::Portrait);
        launch(controller());
        ui::Device::current().setOrientation(ui::DeviceOrientation::LandscapeLeft);
        m_delegate->window().attemptRotationToDeviceOrientation();
        m_clock.advance(1.5);
    }

    void turnDevice() {
        // Flips between Portrait and LandscapeLeft based on the current status-bar orientation, so
        // every turn reverses the one before. attemptRotation makes the window follow the new
        // device orientation.
        const bool portrait = ui::isPortrait(ui::Application::shared().statusBarOrientation());
        ui::Device::current().setOrientation(portrait ? ui::DeviceOrientation::LandscapeLeft
                                                      : ui::DeviceOrientation::Portrait);
        m_delegate->window().attemptRotationToDeviceOrientation();
    }

    void run(const Step& step) {
        switch (step.kind) {
        case Step::Kind::Width:
            resizeTo(step.width);
            break;
        case Step::Kind::Turn:
            turnDevice();
            break;
        case Step::Kind::TapLog:
            tap(*outlets().vLogTab);
            break;
        case Step::Kind::TapNotes:
            tap(*outlets().vNotesTab);
            break;
        }
        m_clock.advance(step.wait);
    }

    // Every view the user can see in the window, by kind and place, in a fixed order.
    [[nodiscard]] std::vector<std::string> shownFrames() const {
        std::vector<std::string> frames;
        // Pending layout is applied first, so the frames are the ones a draw would show.
        m_delegate->window().layoutIfNeeded();
        collect(*screen().view(), m_delegate->window().bounds(), frames);
        // Sorting makes the result independent of subview order and gives set_difference in
        // `differences` the sorted input it requires.
        std::sort(frames.begin(), frames.end());
        return frames;
    }

    static void collect(const ui::View& view, const QRectF& window,
                        std::vector<std::string>& frames) {
        // A hidden or near-transparent view is skipped together with all its subviews, because the
        // return comes before the recursion.
        if (view.isHidden() || view.alpha() < 0.01)
            return;
        const QRectF f = view.convertRectToView(view.bounds(), nullptr);
        // Subviews are collected before the intersection test, so visible children of a view lying
        // outside the window still count.
        for (const ui::View* sub : view.subviews())
            collect(*sub, window, frames);
        if (!f.intersects(window))
            return;
        std::ostringstream line;
        // Coordinates are rounded to the nearest half point so tiny float differences do not
        // count. For example, x = 12.26 gives lround(24.52) = 25, which prints as 12.5.
        line << typeid(view).name() << " (" << std::lround(f.x() * 2) / 2.0 << ','
             << std::lround(f.y() * 2) / 2.0 << ' ' << std::lround(f.width() * 2) / 2.0 << 'x'
             << std::lround(f.height() * 2) / 2.0 << ')';
        frames.push_back(line.str());
    }

    static std::string differences(const std::vector<std::string>& after,
                                   const std::vector<std::string>& fresh) {
        std::vector<std::string> onlyAfter;
        std::vector<std::string> onlyFresh;
        // set_difference works on sorted ranges as multisets. A frame that appears twice in one
        // list and once in the other shows up once as a difference.
        std::set_difference(after.begin(), after.end(), fresh.begin(), fresh.end(),
                            std::back_inserter(onlyAfter));
        std::set_difference(fresh.begin(), fresh.end(), after.begin(), after.end(),
                            std::back_inserter(onlyFresh));
        std::string text;
        for (const std::string& line : onlyAfter)
            text += "\n  after the sequence: " + line;
        for (const std::string& line : onlyFresh)
            text += "\n  fresh at that size: " + line;
        return text;
    }
};

TEST_P(ResizeSequenceTest, EndsLaidOutAsAFreshStartAtTheFinalSize) {
    // The first launch is thrown away, so the landscape launch below finds a returning user's
    // state.
    launch(controller()); // a first launch; the next is a returning user's
    launchInLandscape();
    for (const Step& step : GetParam().steps)
        run(step);
    // Three seconds let every animation the steps started run to its end before the frames are
    // read.
    m_clock.advance(3.0);
    const std::vector<std::string> after = shownFrames();
    const QSizeF size = m_delegate->window().bounds().size();
    const bool landscape = ui::isLandscape(ui::Application::shared().statusBarOrientation());

    // A fresh start, with the panels where the sequence left them.
    launchInLandscape();
    // The fresh launch always ends in landscape, so one turn brings it to a portrait ending.
    if (!landscape) {
        turnDevice();
        m_clock.advance(1.5);
    }
    // The fresh window is only ever narrowed. If the sequence ended wider, the size assertion
    // below fails instead of the frames being compared at different sizes.
    if (size.width() < m_delegate->window().bounds().width())
        resizeTo(size.width());
    m_clock.advance(3.0);
    ASSERT_EQ(m_delegate->window().bounds().size(), size);
    const std::vector<std::string> fresh = shownFrames();
    EXPECT_TRUE(after == fresh) << differences(after, fresh);
}

// Each test is named after its sequence, so the names in the table must be unique and valid
// test-name characters.
INSTANTIATE_TEST_SUITE_P(Table, ResizeSequenceTest, ::testing::ValuesIn(sequences()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
