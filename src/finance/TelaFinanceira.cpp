/*
 * Small builders for the finance pages: a caller passes the parent widget and, for bound controls,
 * a data source and field, and gets back a control ready to place. The Qt parent owns what is made
 * here, while data sources are only passed on. Fixed widths go through largura, so they follow the
 * font the control has at that moment. Layouts come in two kinds: linhaDaBusca returns a loose row
 * for the caller to place, while grupoDeOpcoes and valoresMostrados install theirs in the group
 * box itself.
 */
#include "TelaFinanceira.h"
#include "Moldura.h"

#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace finance::tela {

// With an average character of 7 pixels, 10 characters give 7 * 10 + 14 = 84. It measures the
// widget's current font, so a font changed later needs the width set again.
int largura(QWidget* w, int caracteres) {
    return w->fontMetrics().averageCharWidth() * caracteres + 14;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    return botaoTela(pai, nome, texto, dica);
}

// With `dono` given, an & in the text becomes a shortcut that moves the focus there, which is how
// "&Consulta" reaches the search box.
QLabel* rotulo(QWidget* pai, const QString& texto, QWidget* dono) {
    auto* l = new QLabel(texto, pai);
    if (dono) l->setBuddy(dono);
    return l;
}

// Only the minimum width is set, so a layout may stretch it; the height is fixed from the font and
// keeps the frame from collapsing while the label is empty.
QLabel* nome(QWidget* pai, const char* objeto, int caracteres) {
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(objeto));
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * caracteres);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFixedHeight(l->fontMetrics().height() + 8);
    return l;
}

vcl::TDBEdit* edit(QWidget* pai, const char* objeto, bde::DataSource* fonte, const char* campo,
                   int caracteres, bool somenteLeitura) {
    auto* e = new vcl::TDBEdit(pai);
    e->setObjectName(QLatin1String(objeto));
    e->SetDataSource(fonte);
    e->SetDataField(QLatin1String(campo));
    e->setFixedWidth(largura(e, caracteres));
    // Read-only alone would still let Tab and a click stop here; with no focus policy the entry
    // path skips the box.
    if (somenteLeitura) {
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

vcl::TwwDBLookupCombo* lookup(QWidget* pai, const char* objeto, bde::DataSource* fonte, const char* campo,
                              const QString& campoCodigo, std::vector<vcl::GridColumn> colunas,
                              int caracteres) {
    auto* c = new vcl::TwwDBLookupCombo(pai);
    c->setObjectName(QLatin1String(objeto));
    c->SetColumns(colunas);
    c->SetLookupField(campoCodigo);
    // Without a source `campo` is not read, so an unbound caller can pass null for both.
    if (fonte) {
        c->SetDataSource(fonte);
        c->SetDataField(QLatin1String(campo));
    }
    // The list button takes its room out of the edit's own: the characters asked for are beside it.
    const int botao = c->style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, c) + 6 +
                      c->style()->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, c);
    c->setFixedWidth(largura(c, caracteres) + botao);
    return c;
}

vcl::TMaskEdit* caixaDeTexto(QWidget* pai, const char* objeto, int tamanho, int caracteres) {
    auto* e = new vcl::TMaskEdit(pai);
    e->setObjectName(QLatin1String(objeto));
    // A limit of 0 handed to the edit would allow no text at all, so it is not set.
    if (tamanho > 0) e->setMaxLength(tamanho);
    e->setFixedWidth(largura(e, caracteres));
    return e;
}

QPushButton* botaoCalendario(QWidget* pai, const char* objeto) {
    QPushButton* b = botao(pai, objeto, QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(largura(b, 3));
    return b;
}

vcl::TwwDBGrid* grade(QWidget* pai, const char* objeto, bde::DataSource* fonte,
                      std::vector<vcl::GridColumn> colunas, bool somenteLeitura) {
    auto* g = new vcl::TwwDBGrid(pai);
    g->setObjectName(QLatin1String(objeto));
    g->SetColumns(std::move(colunas));
    g->SetDataSource(fonte);
    g->SetReadOnly(somenteLeitura);
    return g;
}

vcl::TDBNavigator* navegador(QWidget* pai, bde::DataSource* fonte) {
    auto* n = new vcl::TDBNavigator(pai);
    n->setObjectName(QStringLiteral("Navegador"));
    n->SetDataSource(fonte);
    return n;
}

// Nothing here opens the table; that is left to the screen that asked for it.
bde::Table* tabela(QObject* dono, const QString& objeto, const QString& nomeTabela) {
    auto* t = new bde::Table(dono);
    t->setObjectName(objeto);
    t->SetDatabaseName(QStringLiteral("KALMIRO"));
    t->SetTableName(nomeTabela);
    return t;
}

void ordemDeTab(QWidget* dono, const std::vector<QWidget*>& ordem) {
    // Links each control to the one before it: {A, B, C} gives A to B, then B to C. Starting at 1
    // makes an empty or single list do nothing.
    for (size_t i = 1; i < ordem.size(); ++i)
        dono->setTabOrder(ordem[i - 1], ordem[i]);
}

// Spare width is shared 1 to 2 between the order choice and the search. The row has no parent yet,
// so the caller must add it to a layout.
QHBoxLayout* linhaDaBusca(QWidget* pagina, vcl::TwwKeyCombo* ordem, vcl::TwwIncrementalSearch* busca,
                          const QString& rotuloBusca) {
    auto* h = new QHBoxLayout;
    h->addWidget(rotulo(pagina, QStringLiteral("Ordem"), ordem));
    h->addWidget(ordem, 1);
    h->addSpacing(12);
    h->addWidget(rotulo(pagina, rotuloBusca, busca));
    h->addWidget(busca, 2);
    return h;
}

// Taking the names as a reference to an array of three makes the compiler refuse a longer list.
void botoesDeLivro(QWidget* pai, const char* const (&objetos)[3], QPushButton*& um, QPushButton*& dois,
                   QPushButton*& todos) {
    um = botao(pai, objetos[0], QStringLiteral("&1"));
    dois = botao(pai, objetos[1], QStringLiteral("&2"));
    todos = botao(pai, objetos[2], QStringLiteral("&T"));
    for (QPushButton* b : {um, dois, todos})
        b->setFixedWidth(largura(b, 3));
}

QGroupBox* grupoDeOpcoes(QWidget* pai, const char* objeto, const QString& titulo) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(objeto));
    // The layout installs itself in the group through its parent argument; opcao fetches it from
    // there, so it must exist before the first option.
    new QHBoxLayout(g);
    return g;
}

// Radio buttons with the same parent exclude each other by Qt's default, so the group box is also
// what makes the choice single.
QRadioButton* opcao(QGroupBox* grupo, const char* objeto, const QString& texto) {
    auto* r = new QRadioButton(texto, grupo);
    r->setObjectName(QLatin1String(objeto));
    grupo->layout()->addWidget(r);
    return r;
}

// The grid becomes the group's layout, so `grupo` must arrive without one; a box from
// grupoDeOpcoes already has its own. Prefix "Tot" and field "VALOR" name the text "Tot_VALOR".
void valoresMostrados(QGroupBox* grupo, bde::DataSource* fonte, const QString& prefixo,
                      std::initializer_list<ValorMostrado> linhas) {
    auto* g = new QGridLayout(grupo);
    int i = 0;
    for (const auto& [texto, campo] : linhas) {
        auto* t = new vcl::TDBText(grupo);
        t->setObjectName(prefixo + QLatin1Char('_') + QLatin1String(campo));
        t->SetDataSource(fonte);
        t->SetDataField(QLatin1String(campo));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setMinimumWidth(t->fontMetrics().averageCharWidth() * 14);
        t->setFrameShape(QFrame::StyledPanel);
        g->addWidget(rotulo(grupo, QString::fromUtf8(texto)), i, 0);
        // The row counter moves on only here, after caption and value have both used it.
        g->addWidget(t, i++, 1);
    }
}

} // namespace finance::tela
