/*
 * Keeps titles, title colours, images and background images in maps keyed by control state, and
 * picks the value for the current state, which may combine several flags, falling back to the
 * normal entry. Each setter, a state change and a bounds change all go through updateContent,
 * which refreshes the title label, lays out and redraws. Layout centres the image and the title
 * together as one row. Drawing paints the background over the bounds, then the image, darkening or
 * fading either when the state has no picture of its own.
 */
#include "Button.h"

#include "Font.h"

#include <QPainter>

namespace ui {
namespace {

// Only unshaded pictures go through the per-button cache; a shaded one is made afresh on each draw
// and painted directly.
void drawImage(QPainter& painter, const QRectF& rect, const Image& image, bool darken, bool dim,
               DeviceImageCache& drawn) {
    if (!darken && !dim) {
        drawn.draw(painter, rect, image.qimage());
        return;
    }
    // Without an image of their own, pressed and disabled states show the normal one
    // darkened or faded, as the platform does.
    QImage shaded = image.qimage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (darken) {
        QPainter p(&shaded);
        // SourceAtop tints only where the image already has alpha, so its transparent parts stay
        // transparent.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(shaded.rect(), QColor(0, 0, 0, 90));
    }
    // Opacity is multiplied rather than set, so a painter that is already faded stays faded in
    // proportion; save and restore keep the change from reaching later drawing.
    painter.save();
    if (dim)
        painter.setOpacity(painter.opacity() * 0.5);
    painter.drawImage(rect, shaded);
    painter.restore();
}

} // namespace

// The label is handed over as a unique_ptr, and the returned raw pointer is kept for styling and
// layout.
Button::Button() : m_titleLabel(addSubview(std::make_unique<Label>())) {
    m_titleLabel->setFont(Font::systemFontOfSize(15));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setLineBreakMode(LineBreakMode::TruncateMiddle);
}

Button::Button(const QRectF& frame) : Button() {
    setFrame(frame);
}

// Tries the exact combined state first, then each flag it contains in the order disabled,
// highlighted, selected, and then Normal. For example, with Highlighted|Selected (5) and entries
// only for Selected and Normal, 5 misses, Disabled (2) is not part of 5, Highlighted (1) is part
// of it but absent, and Selected (4) is found. The c != 0 test keeps Normal out of the loop, so a
// plain state reaches the explicit Normal lookup.
template <class T> std::optional<T> Button::lookup(const std::map<ControlState, T>& values) const {
    const unsigned s = static_cast<unsigned>(state());
    for (ControlState candidate :
         {state(), ControlState::Disabled, ControlState::Highlighted, ControlState::Selected}) {
        const unsigned c = static_cast<unsigned>(candidate);
        if ((c & s) == c && c != 0)
            if (auto it = values.find(candidate); it != values.end())
                return it->second;
    }
    if (auto it = values.find(ControlState::Normal); it != values.end())
        return it->second;
    return std::nullopt;
}

void Button::setTitle(const QString& title, ControlState state) {
    m_titles[state] = title;
    updateContent();
}

// Unlike lookup, this checks only the exact state asked for and then Normal, and never splits
// flags.
template <class T>
std::optional<T> Button::forState(const std::map<ControlState, T>& values, ControlState state) {
    for (ControlState s : {state, ControlState::Normal})
        if (auto it = values.find(s); it != values.end())
            return it->second;
    return std::nullopt;
}

std::optional<QString> Button::titleForState(ControlState state) const {
    return forState(m_titles, state);
}

QString Button::currentTitle() const {
    return lookup(m_titles).value_or(QString());
}

void Button::setTitleColor(const QColor& color, ControlState state) {
    m_titleColors[state] = color;
    updateContent();
}

QColor Button::titleColorForState(ControlState state) const {
    return forState(m_titleColors, state).value_or(QColor(Qt::white));
}

// Storing none for a state still makes an entry, so that state then shows no image rather than
// falling back to the normal one.
void Button::setImage(std::optional<Image> image, ControlState state) {
    m_images[state] = std::move(image);
    updateContent();
}

// forState finds the entry and returns an optional holding an optional; value_or flattens this to
// none when the stored image is none.
std::optional<Image> Button::imageForState(ControlState state) const {
    return forState(m_images, state).value_or(std::nullopt);
}

void Button::setBackgroundImage(std::optional<Image> image, ControlState state) {
    m_backgroundImages[state] = std::move(image);
    setNeedsDisplay();
}

std::optional<Image> Button::backgroundImageForState(ControlState state) const {
    return forState(m_backgroundImages, state).value_or(std::nullopt);
}

// An empty current title takes no room, so an image alone is centred; otherwise the label's
// natural size is used.
QSizeF Button::titleSize() const {
    const QString title = currentTitle();
    return title.isEmpty() ? QSizeF(0, 0) : m_titleLabel->sizeThatFits(QSizeF(0, 0));
}

QSizeF Button::sizeThatFits(const QSizeF&) const {
    const std::optional<Image> image = lookup(m_images).value_or(std::nullopt);
    const QSizeF imageSize = image ? image->size() : QSizeF(0, 0);
    const QSizeF title = titleSize();
    // Widths add and the height is the larger of the two. For example, a 40×30 image and a 60×20
    // title fit 100×30, and a 120×44 background grows that to 120×44.
    QSizeF fit(imageSize.width() + title.width(), std::max(imageSize.height(), title.height()));
    if (const std::optional<Image> background = lookup(m_backgroundImages).value_or(std::nullopt))
        fit = fit.expandedTo(background->size());
    return fit;
}

QRectF Button::imageRect() const {
    const std::optional<Image> image = lookup(m_images).value_or(std::nullopt);
    if (!image)
        return {};
    // The image is clamped to the bounds and the title width is counted in, so the row as a whole
    // is centred. With bounds 200 wide, a 40-wide image and a 60-wide title, the image starts at
    // 50.
    const QSizeF size = image->size().boundedTo(bounds().size());
    const double contentWidth = size.width() + titleSize().width();
    const QRectF b = bounds();
    return QRectF(b.center().x() - contentWidth / 2, b.center().y() - size.height() / 2,
                  size.width(), size.height());
}

// The text and colour must be set before layout, because layout measures the current title.
void Button::updateContent() {
    m_titleLabel->setText(currentTitle());
    m_titleLabel->setTextColor(lookup(m_titleColors).value_or(QColor(Qt::white)));
    layoutSubviews();
    setNeedsDisplay();
}

void Button::layoutSubviews() {
    const QRectF b = bounds();
    const QRectF image = imageRect();
    const QSizeF title = titleSize();
    // The title gets no more room than is left beside the image, and never less than zero. It sits
    // right after the image, or is centred when there is none.
    const double width = std::min(title.width(), std::max(0.0, b.width() - image.width()));
    const double left = image.isNull() ? b.center().x() - width / 2 : image.right();
    m_titleLabel->setFrame(
        QRectF(left, b.center().y() - title.height() / 2, width, title.height()));
}

void Button::stateChanged() {
    updateContent();
}

// has checks exact keys only, so an entry for Highlighted|Disabled counts as neither, and the
// normal picture is shaded instead.
void Button::draw(QPainter& painter) const {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const bool highlighted = isHighlighted();
    const bool disabled = !isEnabled();
    const auto has = [](const auto& values, ControlState s) { return values.count(s) > 0; };
    if (const std::optional<Image> background = lookup(m_backgroundImages).value_or(std::nullopt))
        drawImage(painter, bounds(), *background,
                  highlighted && !has(m_backgroundImages, ControlState::Highlighted),
                  disabled && !has(m_backgroundImages, ControlState::Disabled), m_drawnBackground);
    if (const std::optional<Image> image = lookup(m_images).value_or(std::nullopt))
        drawImage(painter, imageRect(), *image,
                  highlighted && !has(m_images, ControlState::Highlighted),
                  disabled && !has(m_images, ControlState::Disabled), m_drawnImage);
}

} // namespace ui
