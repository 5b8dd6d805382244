// Nothing covers a control or a text, and nothing is cut off: for every device,
// orientation, keypad, panel state, banner, window width, way back from the compact screen
// and designed overlay the screen is laid out as a user would find it; no key, indicator,
// button or line of text lies under a view drawn after it that is not one of the designed
// overlays, or outside the window. A designed overlay fits inside the window, centred,
// dims all of it and lies over everything else, banner and ad buttons included.
#include "DeviceFixture.h"

#include <Animator.h>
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
#include <UpgradePopup.h>
#include <ViewTab.h>
#include <iPhoneViewController.h>

#include <AlertView.h>

#include <QDir>
#include <QPainter>

#include <map>
#include <sstream>

namespace {

enum class Panels { Closed, Log, Notes, Both };
// How the panels were opened: from the stored positions at launch, or by taps on the
// tabs after it, the notes first or the log first (the later one must be in front).
enum class Opened { AtLaunch, NotesThenLog, LogThenNotes };
// How the window reached its width: directly, or back from the compact screen (680
// points) in one step or in steps.
enum class Route { Direct, FromCompact, FromCompactInSteps };
enum class Overlay { None, Tutorial, Upgrade, Alert };

// The width of the compact screen the window passes through.
constexpr double compactWindowWidth = 680;

struct GeometryCase {
    bool phone;
    bool landscape;
    bool scientific;
    Panels panels;
    bool banner;
    double width; // of the window in points
    Opened opened = Opened::AtLaunch;
    Route route = Route::Direct;
    Overlay overlay = Overlay::None;
    int noteLines = 3;
};

std::string caseName(const GeometryCase& c) {
    static const char* panels[] = {"closed", "log", "notes", "both"};
    static const char* opened[] = {"", "_notesthenlog", "_logthennotes"};
    static const char* routes[] = {"", "_fromcompact", "_fromcompactinsteps"};
    static const char* overlays[] = {"", "_tutorial", "_upgrade", "_alert"};
    std::ostringstream name;
    name << (c.phone ? "phone" : "tablet") << '_' << (c.landscape ? "landscape" : "portrait") << '_'
         << (c.phone ? "" : c.scientific ? "sci_" : "std_")
         << panels[static_cast<int>(c.panels)] << '_' << (c.banner ? "banner" : "nobanner") << '_'
         << c.width << opened[static_cast<int>(c.opened)] << routes[static_cast<int>(c.route)]
         << overlays[static_cast<int>(c.overlay)];
    if (c.noteLines != 3)
        name << "_lines" << c.noteLines;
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
    // Panels opened by their tabs, in portrait too; with both open the later one is in
    // front.
    for (Opened opened : {Opened::NotesThenLog, Opened::LogThenNotes}) {
        for (bool landscape : {false, true})
            cases.push_back({false, landscape, true, Panels::Both, false, landscape ? 1024.0 : 768.0,
                             opened});
        cases.push_back({true, true, true, Panels::Both, false, 568, opened});
    }
    cases.push_back({false, false, true, Panels::Log, false, 768, Opened::LogThenNotes});
    // Back from the compact screen.
    for (Route route : {Route::FromCompact, Route::FromCompactInSteps})
        for (Panels panels : {Panels::Closed, Panels::Both})
            for (double width : {1024.0, 720.0})
                cases.push_back({false, true, true, panels, true, width, Opened::AtLaunch, route});
    // The banner in the narrowest windows.
    for (double width : {700.0, 710.0, 728.0})
        cases.push_back({false, true, true, Panels::Closed, true, width});
    // The designed overlays over a screen with its banner.
    for (Overlay overlay : {Overlay::Tutorial, Overlay::Upgrade, Overlay::Alert}) {
        for (double width : {690.0, 728.0, 760.0, 800.0, 1024.0})
            cases.push_back(
                {false, true, true, Panels::Closed, true, width, Opened::AtLaunch, Route::Direct, overlay});
        cases.push_back(
            {false, false, true, Panels::Closed, true, 768, Opened::AtLaunch, Route::Direct, overlay});
    }
    // Notes long enough to pass the tabs.
    for (bool phone : {false, true})
        for (bool landscape : {false, true})
            cases.push_back({phone, landscape, true, Panels::Notes, false,
                             phone ? (landscape ? 568.0 : 320.0) : (landscape ? 1024.0 : 768.0),
                             Opened::AtLaunch, Route::Direct, Overlay::None, 16});
    return cases;
}

// A view in the order it is drawn, with the part of the window it shows in, the area its
// clipping ancestors leave it, and whether it belongs to a designed overlay.
struct Drawn {
    const ui::View* view;
    QRectF shown;
    QRectF clip;
    bool overlay;
};

// Everywhere: what lies outside the window is not clipped away before it is judged.
const QRectF everywhere(-1e6, -1e6, 2e6, 2e6);

class GeometryTableTest : public DeviceFixture,
                          public ::testing::WithParamInterface<GeometryCase> {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        const GeometryCase& c = GetParam();
        useDevice(c.phone);
        SettingsManager::setSettingWithInt(PortraitModeKey, c.scientific ? 1 : 0);
        SettingsManager::setSettingWithInt(LandscapeModeKey, c.scientific ? 1 : 0);
        const bool atLaunch = c.opened == Opened::AtLaunch;
        SettingsManager::setSettingWithBool(LogTabLocationKey, atLaunch && opensLog());
        SettingsManager::setSettingWithBool(NotesTabLocationKey, atLaunch && opensNotes());
        showAdButtonsAlways();
    }

    void TearDown() override {
        DeviceFixture::TearDown();
        TutorialViewController::forgetAll();
        UpgradePopup::forgetAll();
    }

    static bool opensLog() {
        return GetParam().panels == Panels::Log || GetParam().panels == Panels::Both;
    }
    static bool opensNotes() {
        return GetParam().panels == Panels::Notes || GetParam().panels == Panels::Both;
    }

    // The window reaches the case's width directly, or from the compact screen.
    void reachWidth() {
        const GeometryCase& c = GetParam();
        if (c.route != Route::Direct) {
            resizeTo(compactWindowWidth);
            m_clock.advance(2.5);
            if (c.route == Route::FromCompactInSteps)
                for (double w = compactWindowWidth + 50; w < c.width; w += 50) {
                    resizeTo(w);
                    m_clock.advance(0.1);
                }
            resizeTo(c.width);
        } else if (c.width < m_delegate->window().bounds().width()) {
            resizeTo(c.width);
        }
        m_clock.advance(1.5);
    }

    // The panels the case opens by their tabs, in its order.
    void openByTabs() {
        const GeometryCase& c = GetParam();
        if (c.opened == Opened::AtLaunch)
            return;
        std::vector<ViewTab*> tabs;
        if (opensNotes())
            tabs.push_back(outlets().vNotesTab);
        if (opensLog())
            tabs.insert(c.opened == Opened::LogThenNotes ? tabs.begin() : tabs.end(),
                        outlets().vLogTab);
        for (ViewTab* tab : tabs) {
            tap(*tab);
            m_clock.advance(1.5);
        }
    }

    [[nodiscard]] static QString noteText(int lines) {
        QStringList text;
        for (int line = 1; line <= lines; ++line)
            text << QStringLiteral("Line %1 begins at the left edge").arg(line);
        return text.join(QLatin1Char('\n'));
    }

    // The screen as a returning user finds it: a calculation in the log and in memory,
    // lines in the notes.
    void arrange() {
        const GeometryCase& c = GetParam();
        launch(controller());
        // The phone lays its panels out once per process; this is a second process.
        iPhoneViewController::forgetOneTimeLayout();
        launch(controller()); // launched often enough for the banner
        // An alert shown at launch stays over the screen through what follows.
        if (c.overlay == Overlay::Alert)
            ui::AlertView::showUnowned(QStringLiteral("Cannot Open Link"),
                                       QStringLiteral("No program opened the address"),
                                       QStringLiteral("OK"));
        if (c.landscape) {
            ui::Device::current().setOrientation(ui::DeviceOrientation::LandscapeLeft);
            m_delegate->window().attemptRotationToDeviceOrientation();
            m_clock.advance(1.5);
        }
        reachWidth();
        for (const char* input : {"1", "2", "3", "4", "5", "6", "7", "M+", "+", "2", "="})
            screen().pressWithInput(QString::fromLatin1(input));
        if (ui::TextView* notes = notesText())
            notes->setText(noteText(c.noteLines));
        openByTabs();
        // The tutorial of a first start shows before the first ad loads.
        if (c.overlay == Overlay::Tutorial)
            TutorialViewController::showTutorialCompletionHandlerAnimated(&screen(), {}, true);
        else if (c.overlay == Overlay::Upgrade)
            screen().showUpgradePopup();
        advanceInFrames(2.0);
        if (c.banner)
            screen().adManager()->bannerView()->finishLoading(true);
        advanceInFrames(2.0);
    }

    // Time passes in frames as the window host paints them: a frame, and the layout before
    // it, comes only when something asked for display or animates, so a layout that asked
    // for no frame is never seen.
    void advanceInFrames(double seconds) {
        ui::Window& window = m_delegate->window();
        for (double waited = 0; waited < seconds; waited += RunLoop::frameInterval) {
            m_clock.advance(RunLoop::frameInterval);
            if (window.takeDisplayRequest() || ui::Animator::shared().hasRunningAnimations())
                window.layoutIfNeeded();
        }
    }

    [[nodiscard]] ui::TextView* notesText() const {
        if (!outlets().vNotesPainting)
            return nullptr;
        for (ui::View* view : outlets().vNotesPainting->subviews())
            if (auto* text = dynamic_cast<ui::TextView*>(view))
                return text;
        return nullptr;
    }

    // Views a person is meant to see over the screen for a while: all the window holds
    // besides the screen (alerts, sheets, popovers and their dimming), the tutorial and
    // the activity overlay.
    [[nodiscard]] bool isDesignedOverlay(const ui::View& view) const {
        if (view.superview() == &m_delegate->window() && &view != screen().view())
            return true;
        return dynamic_cast<const TutorialViewController*>(view.viewController()) ||
               dynamic_cast<const ThrobberViewController*>(view.viewController());
    }

    // Every visible view in drawing order, each with the window area it shows in.
    void collect(const ui::View& view, const QRectF& clip, bool overlay,
                 std::vector<Drawn>& drawn) const {
        const ui::LayerState state = view.presentationState();
        if (view.isHidden() || state.alpha < 0.01)
            return;
        overlay = overlay || isDesignedOverlay(view);
        const QRectF frame = view.convertRectToView(view.bounds(), nullptr);
        drawn.push_back({&view, frame & clip & m_delegate->window().bounds(), clip, overlay});
        const QRectF inner = view.clipsToBounds() ? frame & clip : clip;
        for (const ui::View* sub : view.subviews())
            collect(*sub, inner, overlay, drawn);
    }

    // What a person must be able to see whole: keys and buttons, texts, note lines.
    static std::vector<QRectF> mustShow(const ui::View& view) {
        if (dynamic_cast<const ui::Button*>(&view))
            return {view.convertRectToView(view.bounds(), nullptr)};
        if (const auto* label = dynamic_cast<const ui::Label*>(&view)) {
            if (label->text().isEmpty() || dynamic_cast<const ui::Button*>(view.superview()))
                return {};
            // The text as drawn: across as wide as it is, centred in the height.
            const QRectF b = label->bounds();
            const QSizeF fit = label->sizeThatFits(QSizeF(b.width(), 1e6));
            const double w = std::min(b.width(), label->sizeThatFits(QSizeF(1e6, 1e6)).width());
            const double h = std::min(b.height(), fit.height());
            const ui::TextAlignment align = label->textAlignment();
            const double x = align == ui::TextAlignment::Left     ? b.left()
                             : align == ui::TextAlignment::Center ? b.center().x() - w / 2
                                                                  : b.right() - w;
            return {label->convertRectToView(QRectF(x, b.center().y() - h / 2, w, h), nullptr)};
        }
        if (const auto* text = dynamic_cast<const ui::TextView*>(&view)) {
            std::vector<QRectF> lines;
            // Only what lies in its bounds shows; the rest is scrolled away.
            for (const QRectF& line : const_cast<ui::TextView*>(text)->layoutManager().lineRects())
                if (const QRectF shown = line & text->bounds(); shown.width() > 1 && shown.height() > 1)
                    lines.push_back(text->convertRectToView(shown, nullptr));
            return lines;
        }
        return {};
    }

    // The part of the window a view paints over: its whole frame under a background
    // colour, else the pixels its own drawing leaves (keys, texts, pictures, frames).
    [[nodiscard]] QRectF paintedArea(const ui::View& view) const {
        const auto kept = m_painted.find(&view);
        if (kept != m_painted.end())
            return kept->second;
        QRectF area;
        const QRectF b = view.bounds();
        if (view.backgroundColor().alpha() > 0) {
            area = b;
        } else if (b.width() >= 1 && b.height() >= 1 && b.width() < 4096 && b.height() < 4096) {
            QImage image(QSize(int(std::ceil(b.width())), int(std::ceil(b.height()))),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                painter.translate(-b.topLeft());
                view.draw(painter);
            }
            area = inkBounds(image).translated(b.topLeft());
        }
        const QRectF inWindow = area.isEmpty() ? QRectF() : view.convertRectToView(area, nullptr);
        m_painted[&view] = inWindow;
        return inWindow;
    }

    static QRectF inkBounds(const QImage& image) {
        int left = image.width(), top = image.height(), right = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(row[x]) > 8) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        }
        return right < 0 ? QRectF() : QRectF(left, top, right - left + 1, bottom - top + 1);
    }

    // What a closed panel holds is put away, not covered or cut off; so is what an open
    // panel holds while the other open panel, opened later, lies wholly over it (which of
    // the two is in front is checked on its own).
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
            if (other &&
                std::find(order.begin(), order.end(), other) >
                    std::find(order.begin(), order.end(), panel) &&
                other->convertRectToView(other->bounds(), nullptr).contains(frame))
                return true;
        }
        return false;
    }

    // A layer that fills the window (the phone's portrait keypad, squeezed or not above a
    // banner) is the screen: what lies wholly under it is not part of this arrangement;
    // what lies beside it (the banner's band) is.
    static bool underWholeLayer(const std::vector<Drawn>& drawn, std::size_t i, const QRectF& part,
                                const QRectF& window) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            if (!drawn[j].view->isDescendantOfView(drawn[i].view) &&
                drawn[j].shown.width() == window.width() &&
                drawn[j].shown.height() > 0.8 * window.height() &&
                drawn[j].view->backgroundColor().alpha() == 255 &&
                drawn[j].shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(part))
                return true;
        return false;
    }

    [[nodiscard]] std::vector<std::string> coveredViews() const {
        std::vector<Drawn> drawn;
        const ui::Window& window = m_delegate->window();
        collect(window, everywhere, false, drawn);
        const bool overlaid =
            std::any_of(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.overlay; });
        std::vector<std::string> faults;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (inPutAwayPanel(*drawn[i].view))
                continue;
            for (const QRectF& whole : mustShow(*drawn[i].view)) {
                const QRectF part = whole & drawn[i].clip;
                describeCut(*drawn[i].view, part, faults);
                // The screen under a designed overlay is meant to be covered by it.
                if ((overlaid && !drawn[i].overlay) ||
                    underWholeLayer(drawn, i, part, window.bounds()))
                    continue;
                const std::size_t before = faults.size();
                describeCover(drawn, i, part & drawn[i].shown, faults);
                if (faults.size() > before && mustShow(*drawn[i].view).size() > 1)
                    faults.back() += " at " + describe(part);
            }
        }
        return faults;
    }

    // Partly inside the window and partly outside it: cut off by the window's edge.
    void describeCut(const ui::View& view, const QRectF& part,
                     std::vector<std::string>& faults) const {
        const QRectF window = m_delegate->window().bounds();
        const QRectF inside = part & window;
        if (part.width() < 1 || part.height() < 1 || inside.width() < 1 || inside.height() < 1)
            return;
        if (!window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(part))
            faults.push_back(describe(view) + " cut by the window's edge at " + describe(part));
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

    // The drawer rule holds for what the panels hold, not for the panels themselves:
    // one panel's tab or lines may not lie over what the other shows.
    [[nodiscard]] bool drawerOverScreen(const ui::View& above, const ui::View& below) const {
        if (!isPhoneDrawer(above))
            return false;
        for (const ui::View* panel : {outlets().vNotes, outlets().vLog})
            if (panel && (&below == panel || below.isDescendantOfView(panel)))
                return false;
        return true;
    }

    void describeCover(const std::vector<Drawn>& drawn, std::size_t i, const QRectF& part,
                       std::vector<std::string>& covered) const {
        if (part.width() < 1 || part.height() < 1)
            return;
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const ui::View& above = *drawn[j].view;
            if (above.isDescendantOfView(drawn[i].view) || drawerOverScreen(above, *drawn[i].view))
                continue;
            const QRectF overlap = part & paintedArea(above) & drawn[j].shown;
            if (overlap.width() >= 1 && overlap.height() >= 1) {
                covered.push_back(describe(*drawn[i].view) + " under " + describe(above));
                return;
            }
        }
    }

    // The keypad in use lies inside the window; a designed overlay fits inside the
    // window, centred, and dims all of it.
    [[nodiscard]] std::vector<std::string> overlayFaults() const {
        const ui::Window& window = m_delegate->window();
        const QRectF area = window.bounds();
        std::vector<std::string> faults;
        // The keypad in use lies wholly in the window, also when it went wholly out of it.
        if (const ui::View* keypad = screen().currentCalculator();
            keypad && !GetParam().phone &&
            !area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(
                keypad->convertRectToView(keypad->bounds(), nullptr)))
            faults.push_back(describe(*keypad) + ", the keypad in use, not inside the window");
        const auto fitsCentred = [&](const ui::View* box, const char* what) {
            if (!box)
                return faults.push_back(std::string(what) + " not shown");
            const QRectF frame = box->convertRectToView(box->bounds(), nullptr);
            if (!area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(frame) ||
                std::abs(frame.center().x() - area.center().x()) > 0.5 ||
                std::abs(frame.center().y() - area.center().y()) > 0.5)
                faults.push_back(describe(*box) + " not inside the window, centred");
        };
        const auto dims = [&](const ui::View* layer, const char* what) {
            if (!layer || layer->backgroundColor().alpha() == 0 ||
                !layer->convertRectToView(layer->bounds(), nullptr).contains(area))
                faults.push_back(std::string(what) + " does not dim the whole window");
        };
        // The layer over the screen that dims the whole window, if any.
        const ui::View* dimming = nullptr;
        for (const ui::View* view : window.subviews())
            if (view != screen().view() && view->backgroundColor().alpha() > 0 &&
                view->convertRectToView(view->bounds(), nullptr).contains(area))
                dimming = view;
        switch (GetParam().overlay) {
        case Overlay::None:
            break;
        case Overlay::Tutorial: {
            const ui::View* tutorial = nullptr;
            for (const ui::View* view : screen().view()->subviews())
                if (dynamic_cast<const TutorialViewController*>(view->viewController()))
                    tutorial = view;
            dims(tutorial, "the tutorial");
            break;
        }
        case Overlay::Upgrade: {
            const UpgradePopup* popup = UpgradePopup::current();
            fitsCentred(popup ? popup->viewIfLoaded()->superview() : nullptr, "the upgrade sheet");
            dims(dimming, "the upgrade sheet");
            break;
        }
        case Overlay::Alert: {
            const ui::View* alert = nullptr;
            for (const ui::View* view : window.subviews())
                for (const ui::View* inner : view->subviews())
                    if (dynamic_cast<const ui::AlertView*>(inner))
                        alert = inner;
            fitsCentred(alert, "the alert");
            dims(dimming, "the alert");
            break;
        }
        }
        return faults;
    }

    // With both panels opened by their tabs, the later one is in front and takes touches.
    [[nodiscard]] std::vector<std::string> panelOrderFaults() const {
        const GeometryCase& c = GetParam();
        if (c.opened == Opened::AtLaunch || c.panels != Panels::Both)
            return {};
        const ui::View* later = c.opened == Opened::NotesThenLog ? outlets().vLog : outlets().vNotes;
        const ui::View* earlier = later == outlets().vLog ? outlets().vNotes : outlets().vLog;
        const auto& order = later->superview()->subviews();
        std::vector<std::string> faults;
        if (std::find(order.begin(), order.end(), later) < std::find(order.begin(), order.end(), earlier))
            faults.push_back(describe(*later) + " opened last but behind " + describe(*earlier));
        const QRectF window = m_delegate->window().bounds();
        const QPointF inside = (later->convertRectToView(later->bounds(), nullptr) & window).center();
        ui::View* hit = m_delegate->window().hitTestWithEvent(inside, nullptr);
        if (!hit || (hit != later && !hit->isDescendantOfView(later)))
            faults.push_back("a touch on " + describe(*later) + " goes to " +
                             (hit ? describe(*hit) : std::string("nothing")));
        return faults;
    }

    static std::string describe(const QRectF& r) {
        return QStringLiteral("(%1,%2 %3x%4)")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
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

    // What each view paints, found once per arrangement.
    mutable std::map<const ui::View*, QRectF> m_painted;
};

TEST_P(GeometryTableTest, NothingCoversAControlOrAText) {
    arrange();
    keepPicture();
    std::vector<std::string> faults = coveredViews();
    for (auto more : {overlayFaults(), panelOrderFaults()})
        faults.insert(faults.end(), more.begin(), more.end());
    std::string list;
    for (const std::string& line : faults)
        list += "\n  " + line;
    EXPECT_TRUE(faults.empty()) << list;
}

INSTANTIATE_TEST_SUITE_P(Table, GeometryTableTest, ::testing::ValuesIn(geometryCases()),
                         [](const auto& info) { return caseName(info.param); });

} // namespace
