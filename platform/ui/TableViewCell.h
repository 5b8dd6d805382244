#pragma once

#include "View.h"

#include <QString>

#include <memory>

namespace ui {

class Label;

enum class TableViewCellStyle { Default, Value1, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray };

// One row of a table: a text label, for the value1 and subtitle styles a detail label
// (on the right, or below the text), and an accessory at the right end: a drawn
// chevron or checkmark, or a view of its own. A selected or highlighted cell shows
// the selection colour unless its selection style is none.
class TableViewCell : public View {
public:
    TableViewCell(TableViewCellStyle style, QString reuseIdentifier);
    ~TableViewCell() override;

    [[nodiscard]] TableViewCellStyle style() const { return m_style; }
    [[nodiscard]] const QString& reuseIdentifier() const { return m_reuseIdentifier; }
    [[nodiscard]] Label* textLabel() const { return m_textLabel; }
    // None for the default style.
    [[nodiscard]] Label* detailTextLabel() const { return m_detailTextLabel; }

    [[nodiscard]] TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // A view shown in place of the accessory type; the cell owns it.
    [[nodiscard]] View* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(std::unique_ptr<View> view);
    [[nodiscard]] TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(TableViewCellSelectionStyle style);

    [[nodiscard]] bool isSelected() const { return m_selected; }
    virtual void setSelectedAnimated(bool selected, bool animated);
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlightedAnimated(bool highlighted, bool animated);
    // Called when the table hands the cell out again from its reuse queue.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    void draw(QPainter& painter) const override;

    static constexpr double separatorInset = 15.0;

protected:
    void boundsSizeChanged() override { setNeedsLayout(); }

private:
    [[nodiscard]] double accessoryWidth() const;
    [[nodiscard]] bool showsSelection() const;
    void updateLabelHighlight();
    void drawAccessory(QPainter& painter) const;

    TableViewCellStyle m_style;
    QString m_reuseIdentifier;
    Label* m_textLabel = nullptr;
    Label* m_detailTextLabel = nullptr;
    View* m_accessoryView = nullptr;
    TableViewCellAccessoryType m_accessoryType = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle m_selectionStyle = TableViewCellSelectionStyle::Blue;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace ui
