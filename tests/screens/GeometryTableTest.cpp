// Nothing covers a control or a text: for every device, orientation, keypad, panel state,
// banner and window width the screen is laid out as a user would find it, and no key,
// indicator, button or line of text lies under a view drawn after it that is not one of
// the designed overlays.
#include "ScreenFixture.h"

#include <ImageView.h>
#include <KeyButton.h>
#include <MobileConfig.h>
#include <OffscreenRenderer.h>
#include <OstrellAdManager.h>
#include <OverlayView.h>
#include <PaintingView.h>
#include <TextView.h>
#include <ThrobberViewController.h>
#include <TutorialViewController.h>
#include <ViewTab.h>
#include <iPhoneViewController.h>

#include <QDir>

#include <sstream>

namespace {

enum class Panels { Closed, Log, Notes, Both };

struct GeometryCase {
    bool phone;
    bool landscape;
    bool scientific;
    Panels panels;
    bool banner;
    double width; // of the window in points
};

std::string caseName(const GeometryCase& c) {
    static const char* panels[] = {"closed", "log", "notes", "both"};
    std::ostringstream name;
    name << (c.phone ? "phone" : "tablet") << '_' << (c.landscape ? "landscape" : "portrait") << '_'
         << (c.phone ? "" : c.scientific ? "sci_" : "std_")
         << panels[static_cast<int>(c.panels)] << '_' << (c.banner ? "banner" : "nobanner") << '_'
         << c.width;
    return name.str();
}

void PrintTo(const GeometryCase& c, std::ostream* out) {
    *out << caseName(c);
}

std::vector<GeometryCase> geometryCases() {
    std::vector<GeometryCase> cases;
    for (Panels panels : {Panels::Closed, Panels::Log, Panels::Notes, Panels::Both})
        for (bool banner : {false, true}) {
            for (bool scientific : {true, false}) {
                cases.push_back({false, false, scientific, panels, banner, 768});
                for (double width : {1024.0, 800.0, 690.0})
                    cases.push_back({false, true, scientific, panels, banner, width});
            }
            cases.push_back({true, false, false, panels, banner, 320});
            cases.push_back({true, true, true, panels, banner, 568});
        }
    return cases;
}

// A view in the order it is drawn, with the part of the window it shows in.
struct Drawn {
    const ui::View* view;
    QRectF shown;
};

class GeometryTableTest : public ScreenFixture,
                          public ::testing::WithParamInterface<GeometryCase> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        const GeometryCase& c = GetParam();
        ui::Device::current().setProfile(c.phone ? ui::DeviceProfile::phone()
                                                 : ui::DeviceProfile::tablet());
        m_windowSize = ui::Device::current().profile().portraitSize;
        SettingsManager::setSettingWithInt(PortraitModeKey, c.scientific ? 1 : 0);
        SettingsManager::setSettingWithInt(LandscapeModeKey, c.scientific ? 1 : 0);
        SettingsManager::setSettingWithBool(LogTabLocationKey,
                                            c.panels == Panels::Log || c.panels == Panels::Both);
        SettingsManager::setSettingWithBool(NotesTabLocationKey,
                                            c.panels == Panels::Notes || c.panels == Panels::Both);
        // The banner's two buttons always come with it.
        UserDefaults::standardUserDefaults().setObjectForKey(
            QVariantMap{{QStringLiteral("showRemoveAdButtonChance"), 100},
                        {QStringLiteral("showAdHideButtonChance"), 100}},
            QString::fromLatin1(MobileConfig::kCacheKey));
    }

    void TearDown() override {
        ScreenFixture::TearDown();
        iPhoneViewController::forgetOneTimeLayout();
        ui::Device::current().setProfile(ui::DeviceProfile::tablet());
        turn(ui::DeviceOrientation::Portrait);
    }

    static void turn(ui::DeviceOrientation orientation) {
        ui::Device::current().setOrientation(orientation);
        const auto shown = ui::interfaceOrientationForDevice(orientation);
        ui::Application::shared().setStatusBarOrientation(shown);
        ui::Application::shared().setControllerOrientation(shown);
    }

    // The screen as a returning user finds it: a calculation in the log and in memory,
    // lines in the notes.
    void arrange() {
        const GeometryCase& c = GetParam();
        launch(controller());
        // The phone lays its panels out once per process; this is a second process.
        iPhoneViewController::forgetOneTimeLayout();
        launch(controller()); // launched often enough for the banner
        if (c.landscape) {
            ui::Device::current().setOrientation(ui::DeviceOrientation::LandscapeLeft);
            m_delegate->window().attemptRotationToDeviceOrientation();
            m_clock.advance(1.5);
        }
        if (c.width < m_delegate->window().bounds().width())
            m_delegate->window().transitionToSize(
                QSizeF(c.width, m_delegate->window().bounds().height()),
                ui::Application::shared().statusBarOrientation(), 0);
        m_clock.advance(1.5);
        for (const char* input : {"1", "2", "3", "4", "5", "6", "7", "M+", "+", "2", "="})
            screen().pressWithInput(QString::fromLatin1(input));
        if (ui::TextView* notes = notesText())
            notes->setText(QStringLiteral("Notes begin at the left edge\nand so does every "
                                          "line\nthat follows them\n"));
        if (c.banner)
            screen().adManager()->bannerView()->finishLoading(true);
        m_clock.advance(2.0);
        m_delegate->window().layoutIfNeeded();
    }

    [[nodiscard]] std::unique_ptr<CalculatorViewController> controller() const {
        if (GetParam().phone)
            return std::make_unique<iPhoneViewController>();
        return std::make_unique<iPadViewController>(std::make_unique<TabletInterface>());
    }

    [[nodiscard]] ui::TextView* notesText() const {
        if (!outlets().vNotesPainting)
            return nullptr;
        for (ui::View* view : outlets().vNotesPainting->subviews())
            if (auto* text = dynamic_cast<ui::TextView*>(view))
                return text;
        return nullptr;
    }

    // Views a person is meant to see over the screen for a while.
    static bool isDesignedOverlay(const ui::View& view) {
        return dynamic_cast<const ui::OverlayView*>(&view) ||
               dynamic_cast<const TutorialViewController*>(view.viewController()) ||
               dynamic_cast<const ThrobberViewController*>(view.viewController());
    }

    // Every visible view in drawing order, each with the window area it shows in.
    void collect(const ui::View& view, const QRectF& clip, std::vector<Drawn>& drawn) const {
        const ui::LayerState state = view.presentationState();
        if (view.isHidden() || state.alpha < 0.01 || isDesignedOverlay(view))
            return;
        const QRectF frame = view.convertRectToView(view.bounds(), nullptr);
        drawn.push_back({&view, frame & clip});
        const QRectF inner = view.clipsToBounds() ? frame & clip : clip;
        for (const ui::View* sub : view.subviews())
            collect(*sub, inner, drawn);
    }

    // What a person must be able to see whole: keys and buttons, texts, note lines.
    static std::vector<QRectF> mustShow(const ui::View& view) {
        if (dynamic_cast<const ui::Button*>(&view))
            return {view.convertRectToView(view.bounds(), nullptr)};
        if (const auto* label = dynamic_cast<const ui::Label*>(&view)) {
            if (label->text().isEmpty() || dynamic_cast<const ui::Button*>(view.superview()))
                return {};
            const QRectF b = label->bounds();
            const double w = std::min(b.width(), label->sizeThatFits(QSizeF(1e6, 1e6)).width());
            const ui::TextAlignment align = label->textAlignment();
            const double x = align == ui::TextAlignment::Left     ? b.left()
                             : align == ui::TextAlignment::Center ? b.center().x() - w / 2
                                                                  : b.right() - w;
            return {label->convertRectToView(QRectF(x, b.top(), w, b.height()), nullptr)};
        }
        if (const auto* text = dynamic_cast<const ui::TextView*>(&view)) {
            std::vector<QRectF> lines;
            for (const QRectF& line : const_cast<ui::TextView*>(text)->layoutManager().lineRects())
                if (line.width() > 1)
                    lines.push_back(text->convertRectToView(line, nullptr));
            return lines;
        }
        return {};
    }

    // Whether the view paints anything over what lies under it.
    static bool paints(const ui::View& view) {
        if (view.backgroundColor().alpha() > 0)
            return true;
        if (const auto* image = dynamic_cast<const ui::ImageView*>(&view))
            return image->image().has_value();
        return false;
    }

    // What a closed panel holds is put away, not covered; so is what an open panel holds
    // while the other open panel lies wholly over it.
    [[nodiscard]] bool inPutAwayPanel(const ui::View& view) const {
        const QRectF window = m_delegate->window().bounds();
        const ui::View* panels[] = {outlets().vNotes, outlets().vLog};
        for (const ui::View* panel : panels) {
            if (!panel || !view.isDescendantOfView(panel))
                continue;
            const QRectF frame = panel->convertRectToView(panel->bounds(), nullptr);
            if ((frame & window).width() < frame.width() / 2)
                return true;
            const ui::View* other = panel == panels[0] ? panels[1] : panels[0];
            const auto& order = panel->superview()->subviews();
            if (other && std::find(order.begin(), order.end(), other) >
                             std::find(order.begin(), order.end(), panel) &&
                other->convertRectToView(other->bounds(), nullptr).contains(frame))
                return true;
        }
        return false;
    }

    // A layer that fills the window (the phone's portrait keypad, squeezed or not above a
    // banner) is the screen: what
    // lies wholly under it is not part of this arrangement.
    static bool underWholeLayer(const std::vector<Drawn>& drawn, std::size_t i,
                                const QRectF& window) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            if (!drawn[j].view->isDescendantOfView(drawn[i].view) && paints(*drawn[j].view) &&
                drawn[j].shown.width() == window.width() &&
                drawn[j].shown.height() > 0.8 * window.height() &&
                drawn[j].view->backgroundColor().alpha() == 255)
                return true;
        return false;
    }

    [[nodiscard]] std::vector<std::string> coveredViews() const {
        std::vector<Drawn> drawn;
        const ui::Window& window = m_delegate->window();
        collect(window, window.bounds(), drawn);
        std::vector<std::string> covered;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (inPutAwayPanel(*drawn[i].view) || underWholeLayer(drawn, i, window.bounds()))
                continue;
            for (const QRectF& part : mustShow(*drawn[i].view))
                describeCover(drawn, i, part & drawn[i].shown, covered);
        }
        return covered;
    }

    // The phone's landscape keypad fills the screen: an open panel is a drawer pulled
    // out over its function keys, with its tab on its edge, until it is pushed back.
    [[nodiscard]] bool isPhoneDrawer(const ui::View& view) const {
        if (!GetParam().phone || !GetParam().landscape)
            return false;
        const QRectF window = m_delegate->window().bounds();
        for (ViewTab* tab : {outlets().vNotesTab, outlets().vLogTab}) {
            const ui::View* panel = tab->contentView();
            const QRectF frame = panel->convertRectToView(panel->bounds(), nullptr);
            const bool open = (frame & window).width() >= frame.width() / 2;
            if (open && (&view == tab || view.isDescendantOfView(tab) || &view == panel ||
                         view.isDescendantOfView(panel)))
                return true;
        }
        return false;
    }

    void describeCover(const std::vector<Drawn>& drawn, std::size_t i, const QRectF& part,
                       std::vector<std::string>& covered) const {
        if (part.width() < 1 || part.height() < 1)
            return;
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const ui::View& above = *drawn[j].view;
            if (above.isDescendantOfView(drawn[i].view) || !paints(above) ||
                isPhoneDrawer(above))
                continue;
            const QRectF overlap = part & drawn[j].shown;
            if (overlap.width() >= 1 && overlap.height() >= 1) {
                covered.push_back(describe(*drawn[i].view) + " under " + describe(above));
                return;
            }
        }
    }

    static std::string describe(const ui::View& view) {
        QString what = QString::fromLatin1(typeid(view).name());
        if (const auto* button = dynamic_cast<const ui::Button*>(&view))
            what += QStringLiteral(" \"%1\"").arg(button->currentTitle());
        else if (const auto* label = dynamic_cast<const ui::Label*>(&view))
            what += QStringLiteral(" \"%1\"").arg(label->text());
        const QRectF f = view.convertRectToView(view.bounds(), nullptr);
        what += QStringLiteral(" (%1,%2 %3x%4)").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
        return what.toStdString();
    }

    void keepPicture() const {
#ifdef CALC_PICTURE_DIR
        QDir dir(QStringLiteral(CALC_PICTURE_DIR));
        (void)dir.mkpath(QStringLiteral("geometry"));
        ui::OffscreenRenderer::render(m_delegate->window())
            .save(dir.filePath(QStringLiteral("geometry/%1.png")
                                   .arg(QString::fromStdString(caseName(GetParam())))));
#endif
    }
};

TEST_P(GeometryTableTest, NothingCoversAControlOrAText) {
    arrange();
    keepPicture();
    const std::vector<std::string> covered = coveredViews();
    std::string list;
    for (const std::string& line : covered)
        list += "\n  " + line;
    EXPECT_TRUE(covered.empty()) << list;
}

INSTANTIATE_TEST_SUITE_P(Table, GeometryTableTest, ::testing::ValuesIn(geometryCases()),
                         [](const auto& info) { return caseName(info.param); });

} // namespace
