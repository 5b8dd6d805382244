/*
 * Sets up the notes' text layer and keeps its layout in step with scrolling and with the views the
 * text must flow around. Exclusion rectangles are given to the container in the text view's
 * visible coordinates, so they follow the screen and not the scrolled content. Each scroll passes
 * the new offset to the container at once, but relayout waits for a pause, through one timer
 * shared by the process. That timer reaches the view only through m_life, so if it fires after the
 * view has gone it does nothing.
 */
#include "PaintingView.h"

#include "NotesTextContainer.h"

#include <Font.h>
#include <TextView.h>
#include <Timer.h>

namespace {

// One pending relayout for the whole process: a run of scroll events leads to a
// single relayout half a second after the last one.
std::shared_ptr<Timer>& pendingRelayout() {
    // Static, so the timer is shared by every notes view; each scroll invalidates the previous
    // one.
    static std::shared_ptr<Timer> timer;
    return timer;
}

constexpr double relayoutDelay = 0.5;

} // namespace

void PaintingView::makeTextLayer() {
    auto container = std::make_unique<NotesTextContainer>(bounds().size());
    container->setWidthTracksTextView(ui::TrackWidth::On);
    // The container's ownership moves into the text view, so this raw pointer stays valid only
    // while the text view lives.
    m_textContainer = container.get();
    m_tvTextNotes = addSubview(std::make_unique<ui::TextView>(frame(), std::move(container)));
    m_tvTextNotes->setDelegate(this);
    m_tvTextNotes->setSelectable(true);
    // The text view gets no touches, so it cannot be typed into or scrolled by touch here.
    m_tvTextNotes->setUserInteractionEnabled(false);
    m_tvTextNotes->setScrollEnabled(true);
    m_tvTextNotes->setEditable(true);
    m_tvTextNotes->setBackgroundColor(Qt::transparent);
    m_tvTextNotes->setOpaque(false);
    m_tvTextNotes->setBounce(ui::Bounce::Off);
    m_tvTextNotes->setFont(ui::Font::systemFontOfSize(17));
}

void PaintingView::setTextViewFrame(const QRectF& frame) {
    m_tvTextNotes->setFrame(frame);
}

void PaintingView::setExclusionForViews(const std::vector<const ui::View*>& views,
                                        const QPointF& offset, const QPointF& inset) {
    std::vector<QRectF> rects;
    const QPointF contentOffset = m_tvTextNotes->contentOffset();
    for (const ui::View* view : views) {
        // convertRectToView gives the rect in the text view's content coordinates, and subtracting
        // the content offset turns that into where it shows. Example: a view at content y 300 with
        // the content scrolled down 100 and a zero offset comes out at y 200; an inset of (4, 4)
        // then makes it 8 narrower and 8 shorter.
        const QRectF visible = view->convertRectToView(view->bounds(), m_tvTextNotes)
                                   .translated(offset - contentOffset);
        rects.push_back(visible.adjusted(inset.x(), inset.y(), -inset.x(), -inset.y()));
    }
    m_textContainer->setRectsToExclude(std::move(rects));
    updateTextLayout();
}

void PaintingView::updateTextLayout() {
    m_tvTextNotes->layoutManager().invalidateLayout();
    m_tvTextNotes->relayoutText();
}

void PaintingView::scrollViewDidScroll(ui::ScrollView&) {
    // The container gets the offset at once; only the costlier relayout is put off.
    m_textContainer->setScrollOffset(m_tvTextNotes->contentOffset().y());
    std::shared_ptr<Timer>& pending = pendingRelayout();
    if (pending)
        pending->invalidate();
    pending = Timer::scheduledTimerWithTimeInterval(relayoutDelay, TimerRepeat::Once,
                                                    [life = m_life](Timer&) {
                                                        if (*life)
                                                            (*life)->updateTextLayout();
                                                    });
}

bool PaintingView::isTextViewFirstResponder() const {
    return m_tvTextNotes->isFirstResponder();
}

void PaintingView::buttonPressed() {
    if (m_tvTextNotes->isFirstResponder())
        (void)m_tvTextNotes->resignFirstResponder();
}
