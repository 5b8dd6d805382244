#pragma once

class QPainter;

namespace ui {

class View;

// Draws a view and everything inside it as it is on screen now (running animations
// applied): background, corner radius, content, subviews, with transforms, alpha and
// clipping. The view itself is drawn in its own bounds coordinates.
class ViewPainter {
public:
    ViewPainter() = delete;

    static void paint(QPainter& painter, const View& view);

private:
    static void paintContent(QPainter& painter, const View& view);
    static void paintSubview(QPainter& painter, const View& view);
    static void paintFaded(QPainter& painter, const View& view, double alpha);
    static void paintGroup(QPainter& painter, const View& view, double alpha);
};

} // namespace ui
