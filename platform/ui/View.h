#pragma once

#include "AnimatableValue.h"
#include "AnimationOptions.h"
#include "Autoresizing.h"
#include "LayerState.h"
#include "Responder.h"

#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace ui {

class AnimationDelegate;
class GestureRecognizer;
class ViewController;
class Window;

// A rectangle of the interface: a thin front over its layer state (bounds, position,
// anchor point, transform, alpha, background colour). The frame is computed from that
// state; setters do nothing when the value does not change, and a change made while an
// animation block is in force is captured by that block.
class View : public Responder {
public:
    View();
    explicit View(const QRectF& frame);
    ~View() override;

    // Geometry (model values; what is drawn follows them through running animations).
    [[nodiscard]] QRectF bounds() const { return m_layer.bounds; }
    void setBounds(const QRectF& bounds);
    [[nodiscard]] QPointF center() const { return m_layer.position; }
    void setCenter(const QPointF& center);
    [[nodiscard]] QPointF anchorPoint() const { return m_layer.anchorPoint; }
    void setAnchorPoint(const QPointF& anchorPoint);
    // Moves the anchor point (unit coordinates) and the layer position with it, so the
    // view stays where it is on screen.
    void moveAnchorPoint(const QPointF& anchorPoint);
    [[nodiscard]] QTransform transform() const { return m_layer.transform; }
    void setTransform(const QTransform& transform);
    // The layer's three-dimensional scale; only x and y show in a flat drawing.
    void setTransform3DScale(double sx, double sy, double sz);
    [[nodiscard]] QRectF frame() const;
    // With a non-identity transform the bounds take the size whose transformed box fills the frame.
    void setFrame(const QRectF& frame);

    [[nodiscard]] double alpha() const { return m_layer.alpha; }
    void setAlpha(double alpha);
    [[nodiscard]] QColor backgroundColor() const { return m_layer.backgroundColor; }
    void setBackgroundColor(const QColor& color);
    [[nodiscard]] bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    [[nodiscard]] bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    [[nodiscard]] bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips);
    [[nodiscard]] double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    [[nodiscard]] bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }

    [[nodiscard]] const LayerState& layerState() const { return m_layer; }
    // What is on screen now: the model state with running animations applied.
    [[nodiscard]] LayerState presentationState() const;
    void removeAllAnimations();

    // The tree, back to front. A view added as a unique_ptr is owned by its superview; a
    // view added by pointer (a controller's view) stays owned by whoever made it.
    [[nodiscard]] View* superview() const { return m_superview; }
    [[nodiscard]] const std::vector<View*>& subviews() const { return m_subviews; }
    template <class T> T* addSubview(std::unique_ptr<T> view) {
        T* raw = view.get();
        insertOwned(std::unique_ptr<View>(std::move(view)), m_subviews.size());
        return raw;
    }
    template <class T> T* insertSubviewAtIndex(std::unique_ptr<T> view, std::size_t index) {
        T* raw = view.get();
        insertOwned(std::unique_ptr<View>(std::move(view)), index);
        return raw;
    }
    // Adds (or moves here, keeping it alive) a view this view does not own; an owned view
    // moved from another superview stays owned by its new superview.
    void addSubview(View* view);
    void insertSubviewAtIndex(View* view, std::size_t index);
    // Returns the view when its superview owned it, else none (its owner keeps it).
    std::unique_ptr<View> removeFromSuperview();
    void bringSubviewToFront(View* view);
    void sendSubviewToBack(View* view);
    [[nodiscard]] bool isDescendantOfView(const View* view) const;
    [[nodiscard]] Window* window() const;
    [[nodiscard]] ViewController* viewController() const { return m_viewController; }
    void setViewController(ViewController* controller) { m_viewController = controller; }

    // Conversion between any two views of one tree; none means the window (the root).
    [[nodiscard]] QPointF convertPointToView(const QPointF& point, const View* view) const;
    [[nodiscard]] QPointF convertPointFromView(const QPointF& point, const View* view) const;
    [[nodiscard]] QRectF convertRectToView(const QRectF& rect, const View* view) const;
    [[nodiscard]] QRectF convertRectFromView(const QRectF& rect, const View* view) const;

    [[nodiscard]] virtual View* hitTestWithEvent(const QPointF& point, const Event* event);
    [[nodiscard]] virtual bool pointInsideWithEvent(const QPointF& point, const Event* event) const;

    // Content of the view, in its bounds coordinates, over the background colour.
    virtual void draw(QPainter& painter) const;
    void setNeedsDisplay();

    // How this view follows a change of its superview's size; none by default.
    [[nodiscard]] AutoresizingMask autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(AutoresizingMask mask) { m_autoresizingMask = mask; }
    [[nodiscard]] bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool resizes) { m_autoresizesSubviews = resizes; }

    // The layout runs before the next frame is drawn, and a frame is asked for.
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    [[nodiscard]] virtual QSizeF sizeThatFits(const QSizeF& size) const;
    void sizeToFit();

    void addGestureRecognizer(std::unique_ptr<GestureRecognizer> recognizer);
    [[nodiscard]] const std::vector<std::unique_ptr<GestureRecognizer>>&
    gestureRecognizers() const {
        return m_gestureRecognizers;
    }

    [[nodiscard]] Responder* nextResponder() const override;

    // Animation blocks: changes made inside `changes` are animated; the completion runs
    // once, on a later turn of the run loop, with whether the animation ran to its end.
    static void animateWithDuration(double duration, const std::function<void()>& changes,
                                    std::function<void(bool)> completion = {});
    static void animateWithDuration(double duration, double delay, AnimationOptions options,
                                    const std::function<void()>& changes,
                                    std::function<void(bool)> completion = {});
    static void performWithoutAnimation(const std::function<void()>& changes);
    // Named animations, as begin/commit pairs; the delegate hears the end once.
    static void beginAnimations(std::optional<std::string> identifier, void* context = nullptr);
    static void setAnimationDuration(double duration);
    static void setAnimationDelay(double delay);
    static void setAnimationCurve(AnimationCurve curve);
    static void setAnimationBeginsFromCurrentState(bool fromCurrentState);
    static void setAnimationDelegate(AnimationDelegate* delegate);
    static void commitAnimations();

protected:
    // Hooks for kinds of views whose look depends on their size.
    virtual void boundsSizeChanged() {}

private:
    void changeLayer(LayerProperty property, const AnimatableValue& value);
    [[nodiscard]] QTransform toSuperviewTransform() const;
    [[nodiscard]] QTransform toWindowTransform() const;
    // None when the view is flattened to nothing (a scale of zero).
    [[nodiscard]] std::optional<QTransform> fromWindowTransform() const;
    void insertOwned(std::unique_ptr<View> view, std::size_t index);
    void insertAt(View* view, std::size_t index, std::unique_ptr<View> owned);
    std::unique_ptr<View> detachSubview(View* view);
    void resizeSubviews(const QSizeF& oldSize);

    LayerState m_layer;
    bool m_hidden = false;
    bool m_userInteractionEnabled = true;
    bool m_clipsToBounds = false;
    bool m_opaque = true;
    bool m_needsLayout = true;
    bool m_autoresizesSubviews = true;
    AutoresizingMask m_autoresizingMask = AutoresizingNone;
    double m_cornerRadius = 0.0;
    View* m_superview = nullptr;
    ViewController* m_viewController = nullptr;
    std::vector<View*> m_subviews;
    std::vector<std::unique_ptr<View>> m_ownedSubviews;
    std::vector<std::unique_ptr<GestureRecognizer>> m_gestureRecognizers;
};

} // namespace ui
