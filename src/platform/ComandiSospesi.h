#pragma once

#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

// While a window shows a message or opens another window, its own commands are
// disabled; afterwards each gets back the state it had. One of these on the stack
// around the call does both.
class ComandiSospesi {
  public:
    template <class Contenitore> explicit ComandiSospesi(const Contenitore& comandi) {
        for (QWidget* w : comandi)
            Sospendi(w);
    }
    ComandiSospesi(std::initializer_list<QWidget*> comandi) {
        for (QWidget* w : comandi)
            Sospendi(w);
    }
    ~ComandiSospesi() {
        for (auto& [w, abilitato] : stati_)
            if (w) w->setEnabled(abilitato);
    }
    ComandiSospesi(const ComandiSospesi&) = delete;
    ComandiSospesi& operator=(const ComandiSospesi&) = delete;

  private:
    void Sospendi(QWidget* w) {
        if (!w) return;
        stati_.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    std::vector<std::pair<QPointer<QWidget>, bool>> stati_;
};
