#pragma once
// A tabbed notebook whose page changes by the user can be refused by OnChanging; the program switches
// pages with SetActivePage, which by default does not ask.
#include <QTabWidget>

#include <functional>

namespace vcl {

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);

    // A new page with its caption ("&Acesso": Alt+A chooses it).
    QWidget* AddPage(const QString& caption);
    int PageCount() const { return count(); }
    QWidget* Pages(int i) const { return widget(i); }
    int ActivePageIndex() const { return currentIndex(); }
    QWidget* ActivePage() const { return currentWidget(); }
    // A forced switch skips OnChanging; an unforced one asks it as a user's switch does. Returns whether
    // the page is now the active one.
    bool SetActivePage(int index, bool force = true);

    // Asked before a switch the user makes (click, keys, accelerator); clear allow to stay.
    std::function<void(int newIndex, bool& allow)> OnChanging;
    // After any switch.
    std::function<void()> OnChange;

    // Used by the tab bar.
    bool allowChange(int newIndex);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vcl
