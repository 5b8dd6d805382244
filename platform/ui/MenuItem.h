#pragma once

#include <QString>

#include <string>

namespace ui {

// An entry of the edit menu: its title and the named action it sends along the
// responder chain.
struct MenuItem {
    QString title;
    std::string action;
};

} // namespace ui
