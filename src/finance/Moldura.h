#pragma once
// What the finance screens share around their pages: the buttons made alike, and the window's frame of
// tabs above a bottom bar with help and exit, plus the refresh timer.
#include "platform/vcl/Form.h"

#include <QPushButton>
#include <QString>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

class QLayout;
class QWidget;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBNavigator;
class TPageControl;
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace finance {

// A register screen: the notebooks "&Acesso" and "&Manutenção", the access page's grid and search, the
// maintenance page's buttons and navigator, the window's help and exit, and the refresh timer.
class TelaDeCadastro : public vcl::TForm {
    Q_OBJECT
public:
    using vcl::TForm::TForm;

    vcl::TPageControl* AbaSuperior = nullptr;
    vcl::TPageControl* AbaInferior = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    QPushButton* bbtn_incluir = nullptr;
    QPushButton* bbtn_grava = nullptr;
    QPushButton* bbtn_cancela = nullptr;
    QPushButton* bbtn_exclui = nullptr;
    vcl::TDBNavigator* Navegador = nullptr;
    QPushButton* bbtn_sair = nullptr;
    QPushButton* bbtn_ajuda = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    // The shared tables the screen holds open through the main form's use counters, from its showing to
    // its closing; given back only when they were all taken.
    void contaUso(const std::vector<bde::Table*>& tabelas);
    void descontaUso(const std::vector<bde::Table*>& tabelas);

private:
    bool m_aberta = false;
};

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

// The frame of a register screen around its notebook `AbaSuperior`: "A&juda" (with the screen's help
// context) and "&Sair" in `bbtn_ajuda` and `bbtn_sair`, and the refresh timer `Timer1` running `Timer1Timer`.
template <class Tela> void emolduraCadastro(Tela* t, int helpContext) {
    const Moldura m =
        montaMoldura(t, t->AbaSuperior, "bbtn_ajuda", QStringLiteral("A&juda"), "bbtn_sair", helpContext);
    t->bbtn_sair = m.sair;
    t->bbtn_ajuda = m.ajuda;
    t->Timer1 = m.atualiza;
    QObject::connect(t->Timer1, &QTimer::timeout, t, [t] { t->Timer1Timer(); });
}

// The notebooks of a register screen: `superior` with "&Acesso" and "&Manutenção", the maintenance page
// holding `inferior` with `paginas`; each page is built by its function once added (and once the notebook
// that holds it is in its member). Returns the maintenance page.
using PaginaDoCaderno = std::pair<QString, std::function<void(QWidget*)>>;
QWidget* montaCadernos(QWidget* tela, vcl::TPageControl*& superior, vcl::TPageControl*& inferior,
                       const std::function<void(QWidget*)>& acesso,
                       const std::vector<PaginaDoCaderno>& paginas);

// The access page's order combo `wwKeyCombo1` and incremental search `wwIncrS1` (upper case) over `fonte`:
// choosing an order searches again and puts the focus on the search. The order lists have it too.
void montaBusca(QWidget* pagina, bde::DataSource* fonte, vcl::TwwKeyCombo*& ordem,
                vcl::TwwIncrementalSearch*& busca);

// The maintenance page of a register screen: its lower notebook over its row of buttons.
void empilhaManutencao(QWidget* manutencao, QWidget* abaInferior, QLayout* botoes);

// The buttons of a register screen, each to its handler of the same name; "Sair" closes the screen.
template <class Tela> void ligaBotoesDoCadastro(Tela* t) {
    QObject::connect(t->bbtn_incluir, &QPushButton::clicked, t, [t] { t->bbtn_incluirClick(); });
    QObject::connect(t->bbtn_grava, &QPushButton::clicked, t, [t] { t->bbtn_gravaClick(); });
    QObject::connect(t->bbtn_cancela, &QPushButton::clicked, t, [t] { t->bbtn_cancelaClick(); });
    QObject::connect(t->bbtn_exclui, &QPushButton::clicked, t, [t] { t->bbtn_excluiClick(); });
    QObject::connect(t->bbtn_sair, &QPushButton::clicked, t, [t] { t->Close(); });
}

// The page rules of a register screen: a change of either notebook's page goes to its handler, which shows
// the page itself when it allows it.
template <class Tela> void ligaCadernos(Tela* t) {
    t->AbaSuperior->OnChanging = [t](int nova, bool& permite) { t->aoTrocarSuperior(nova, permite); };
    t->AbaInferior->OnChanging = [t](int nova, bool& permite) { t->aoTrocarInferior(nova, permite); };
}

// The book buttons of the second-book mode: the first book, the second and all of them.
template <class Tela> void ligaLivros(Tela* t, QPushButton* um, QPushButton* dois, QPushButton* todos) {
    QObject::connect(um, &QPushButton::clicked, t, [t] { t->livro(QStringLiteral("1")); });
    QObject::connect(dois, &QPushButton::clicked, t, [t] { t->livro(QStringLiteral("2")); });
    QObject::connect(todos, &QPushButton::clicked, t, [t] { t->livro(QString()); });
}

// A table the timer reads again: only one that is open and not being edited.
void renovaParada(bde::Table* t);
// The table reopened with only the rows of `filtro` (all of them when it is empty).
void refiltra(bde::Table& t, const QString& filtro);

} // namespace finance
