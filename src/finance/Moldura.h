#pragma once
// What the finance screens share around their pages: the buttons made alike, and the window's frame of
// tabs above a bottom bar with help and exit, plus the refresh timer.
#include <QString>

class QPushButton;
class QTimer;
class QWidget;

namespace finance {

QPushButton* botaoTela(QWidget* pai, const char* objeto, const QString& texto, const QString& dica = {});

struct Moldura {
    QPushButton* ajuda = nullptr;
    QPushButton* sair = nullptr;
    QTimer* atualiza = nullptr;
};

// Lays the tabs over the whole window with "Ajuda" and "Sair" below, and makes the 15-second timer.
// Neither button nor the timer is connected: each screen does that to its own slots.
Moldura montaMoldura(QWidget* tela, QWidget* abas, const char* objetoAjuda, const QString& textoAjuda,
                     const char* objetoSair, int helpContext);

} // namespace finance
