/*
 * Decides from a window size whether the compact calculator screen should sit over the owning
 * screen, and presents or dismisses it without animation. m_wanted keeps the latest wish, and
 * m_dismissing marks a dismissal whose completion has not run yet. That completion drops the
 * compact screen, reports false and presents a fresh one if a show was asked for meanwhile.
 * Completion blocks hold a weak copy of m_lifeToken, so they do nothing once the switch is gone.
 */
#include "CompactScreenSwitch.h"

#include "CompactViewController.h"
#include "Screen.h"
#include "View.h"

CompactScreenSwitch::CompactScreenSwitch(ui::ViewController& screen, Shown shown)
    : m_screen(screen), m_shown(std::move(shown)) {}

CompactScreenSwitch::~CompactScreenSwitch() = default;

void CompactScreenSwitch::checkIfNeedsCompactViewControllerForSize(const QSizeF& size,
                                                                   Calculator* calculator) {
    if (needsCompactScreen(size))
        showCompactViewController(calculator);
    else
        hideCompactViewController();
}

bool CompactScreenSwitch::needsCompactScreen(const QSizeF& size) {
    // Both tests must hold: a 500-wide window on a 1024-wide screen qualifies, but a 500-wide
    // window filling a 500-wide screen does not.
    return size.width() < compactWidth && ui::Screen::main().bounds().width() > size.width();
}

void CompactScreenSwitch::showCompactViewController(Calculator* calculator) {
    m_wanted = true;
    m_calculator = calculator;
    // During a dismissal only the wish is stored; the dismissal's completion reopens the screen.
    if (m_dismissing)
        return;
    if (!m_compact)
        m_compact = std::make_unique<CompactViewController>(calculator);
    // A view already in a window is on screen, so it is not presented twice.
    if (m_compact->viewIfLoaded() && m_compact->viewIfLoaded()->window())
        return;
    const std::weak_ptr<int> alive = m_lifeToken;
    m_screen.presentViewController(m_compact.get(), false, [this, alive] {
        if (!alive.expired())
            m_shown(true);
    });
}

void CompactScreenSwitch::hideCompactViewController() {
    m_wanted = false;
    if (!m_compact || m_dismissing)
        return;
    const std::weak_ptr<int> alive = m_lifeToken;
    CompactViewController* dismissed = m_compact.get();
    // Only a presented screen hears of its dismissal's end.
    m_dismissing = dismissed->presentingViewController() != nullptr;
    dismissed->dismissViewControllerAnimated(false, [this, alive, dismissed] {
        if (alive.expired())
            return;
        m_dismissing = false;
        // A completion for a controller that has since been replaced must not report on the
        // current one or reset it.
        if (m_compact.get() != dismissed)
            return;
        m_shown(false);
        m_compact.reset();
        if (m_wanted)
            showCompactViewController(m_calculator);
    });
}
