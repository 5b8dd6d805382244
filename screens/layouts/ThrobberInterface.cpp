/*
 * Builds the activity overlay: a black 768 by 1024 sheet holding a large white spinner, handed
 * back through the out-parameter so it can be centred again when the sheet is reframed.
 */
#include "ThrobberInterface.h"

#include "ActivityIndicator.h"

std::unique_ptr<ui::View> ThrobberInterface::load(ui::ActivityIndicator*& throbber) {
    auto sheet = std::make_unique<ui::View>(QRectF(0, 0, 768, 1024));
    sheet->setBackgroundColor(Qt::black);
    throbber = sheet->addSubview(
        std::make_unique<ui::ActivityIndicator>(ui::ActivityIndicatorStyle::WhiteLarge));
    throbber->sizeToFit();
    // Centred only after sizeToFit, so the spinner's fitted size is what gets centred.
    centreThrobber(*sheet, *throbber);
    return sheet;
}

void ThrobberInterface::centreThrobber(ui::View& sheet, ui::ActivityIndicator& throbber) {
    throbber.setCenter(sheet.bounds().center());
}
