/*
 * Prints bloquetos or duplicatas for the receivables the user picks by range or by list. Leaving
 * the kind group loads the layouts of that kind, and leaving the item group enables the matching
 * inputs. The generate button then runs montaConsulta, which turns the inputs into the query
 * wwQ_CtasReceb, and imprimeConsulta, which lays out one form per row and sends the pages. When
 * the counter asks for a coupon's bloquetos, FormShow fills the same inputs itself and takes the
 * same path, with m_controleDoCupom narrowing the query to that one sale.
 */
#include "ImprBloq.h"

#include "ImpressaoLayout.h"

#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/controls/Feedback.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/StringGrid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace notas {

namespace {

// The values are the positions of the options in RGItem, because grupoBloq numbers its buttons in
// list order. Reordering the options means reordering these.
enum ItemBloq { kItemNota = 0, kItemDocumento = 1, kItemVencimento = 2 };

// Gives the buttons the ids 0, 1, 2 in list order and checks the first, so checkedId always has an
// answer. `opcoes` must hold at least one text. The button group comes back through `grupo` and
// belongs to the box.
QGroupBox* grupoBloq(QWidget* pai, const char* nome, const QString& titulo, const QStringList& opcoes,
                     QButtonGroup*& grupo) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    grupo = new QButtonGroup(g);
    auto* v = new QVBoxLayout(g);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes.at(i), g);
        r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i));
        grupo->addButton(r, i);
        v->addWidget(r);
    }
    grupo->button(0)->setChecked(true);
    return g;
}

// `largura` is a number of characters, not of pixels. The field starts disabled; RGItemExit
// enables the pair that fits the chosen item.
QLineEdit* editBloq(QWidget* pai, const char* nome, const QString& texto, int largura,
                    const QString& dica = {}) {
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(largura);
    e->setToolTip(dica);
    e->setEnabled(false);
    return e;
}

vcl::TMaskEdit* dataBloq(QWidget* pai, const char* nome) {
    auto* e = new vcl::TMaskEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    e->setEnabled(false);
    return e;
}

QPushButton* botaoBloq(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {}) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

// Moving between two options of one group also fires their exit event; this lets the handlers act
// only when the focus has really left the group. No focus at all counts as having left.
bool focoForaDe(const QWidget* grupo) {
    const QWidget* foco = QApplication::focusWidget();
    return !foco || !grupo->isAncestorOf(foco);
}

// Expects a date that can be read; checaVencimento calls it only after ValidaData has accepted the
// text.
QDate dataDoCampo(const vcl::TMaskEdit* e) {
    return rtl::StrToDate(e->Text());
}

} // namespace

// The tables are created and opened before paineis, because the layout combo is bound to
// wwtbl_NotaConf there.
TImpr_Bloquetos::TImpr_Bloquetos(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TImpr_Bloquetos"));
    SetCaption(QStringLiteral("Impressão de Bloquetos/Duplicatas"));
    SetPosition(vcl::poMainFormCenter);
    SetBorderStyle(vcl::bsSingle);

    const auto tabela = [this](const char* objeto, const char* nome) {
        auto* t = new bde::Table(this);
        t->setObjectName(QLatin1String(objeto));
        t->SetDatabaseName(QStringLiteral("KALMIRO"));
        t->SetTableName(QLatin1String(nome));
        return t;
    };
    wwtbl_NotaConf = tabela("wwtbl_NotaConf", "NOTACAPA.DB");
    wwsrc_NotaConf = new bde::DataSource(wwtbl_NotaConf, this);
    wwtbl_items = tabela("wwtbl_items", "NOTAITEM.DB");
    // The layout's items follow the current layout by name, through an index on the same field as
    // the link.
    wwtbl_items->SetIndexName(QStringLiteral("NOME_NOTA"));
    wwtbl_items->SetMasterSource(wwsrc_NotaConf);
    wwtbl_items->SetMasterFields(QStringLiteral("NOME_NOTA"));
    wwtbl_CtasReceber = tabela("wwtbl_CtasReceber", "CTARECEB.DB");
    wwtbl_vendas = tabela("wwtbl_vendas", "VENDDEVO.DB");
    wwQ_CtasReceb = new bde::Query(this);
    wwQ_CtasReceb->setObjectName(QStringLiteral("wwQ_CtasReceb"));
    wwQ_CtasReceb->SetDatabaseName(QStringLiteral("KALMIRO"));
    // Matches the option checked at the start; RGImpressaoExit sets the filter anew when the kind
    // changes.
    wwtbl_NotaConf->SetFilter(QStringLiteral("TIPO_CONF = 'Bloqueto'"));
    wwtbl_NotaConf->SetFiltered(true);
    wwtbl_NotaConf->Open();
    wwtbl_items->Open();
    wwtbl_CtasReceber->Open();
    wwtbl_vendas->Open();

    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(paineis());
    resize(640, 470);
}

TImpr_Bloquetos::~TImpr_Bloquetos() = default;

QWidget* TImpr_Bloquetos::paineis() {
    auto* painel = new QWidget(this);
    RGImpressao = grupoBloq(painel, "RGImpressao", QStringLiteral("Impressão"),
                            {QStringLiteral("Bloqueto"), QStringLiteral("Duplicata")}, GrupoImpressao);
    Edit_Layout = new QLineEdit(painel);
    Edit_Layout->setObjectName(QStringLiteral("Edit_Layout"));
    Edit_Layout->setMaxLength(10);
    wwDBLookupCombo1 = new vcl::TwwDBLookupCombo(painel);
    wwDBLookupCombo1->setObjectName(QStringLiteral("wwDBLookupCombo1"));
    wwDBLookupCombo1->SetLookupTable(wwtbl_NotaConf);
    wwDBLookupCombo1->SetColumns({{QStringLiteral("NOME_NOTA"), QStringLiteral("Nome"), 12}});
    wwDBLookupCombo1->SetLookupField(QStringLiteral("NOME_NOTA"));
    wwDBLookupCombo1->setFixedWidth(wwDBLookupCombo1->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) +
                                    24);
    // The combo only proposes a name: what prints is the text in Edit_Layout, which can also be
    // typed.
    wwDBLookupCombo1->OnCloseUp = [this](bool modified) { wwDBLookupCombo1CloseUp(modified); };

    RGSelecao = grupoBloq(painel, "RGSelecao", QStringLiteral("Seleção"),
                          {QStringLiteral("Intervalo"), QStringLiteral("Seleção Individual")}, GrupoSelecao);
    RGItem =
        grupoBloq(painel, "RGItem", QStringLiteral("Item a Selecionar"),
                  {QStringLiteral("Nota Fiscal"), QStringLiteral("Documento"), QStringLiteral("Vencimento")},
                  GrupoItem);

    Edit_NotaI = editBloq(painel, "Edit_NotaI", QStringLiteral("000001"), 6,
                          QStringLiteral("Codigo Inicial para Seleção"));
    Edit_NotaF = editBloq(painel, "Edit_NotaF", QStringLiteral("999999"), 6,
                          QStringLiteral("Código Final para Seleção"));
    Edit_DocI = editBloq(painel, "Edit_DocI", QStringLiteral("1234567890"), 10);
    Edit_DocF = editBloq(painel, "Edit_DocF", QStringLiteral("9999999999"), 10);
    MaskEdit_VencI = dataBloq(painel, "MaskEdit_VencI");
    MaskEdit_VencF = dataBloq(painel, "MaskEdit_VencF");
    // Each input shows all it holds.
    const int larguraDoc = Edit_DocI->fontMetrics().horizontalAdvance(QStringLiteral("99999999999")) + 12;
    for (QWidget* w : std::initializer_list<QWidget*>{Edit_NotaI, Edit_NotaF, Edit_DocI, Edit_DocF,
                                                      MaskEdit_VencI, MaskEdit_VencF})
        w->setFixedWidth(larguraDoc);

    StringGrid1 = new vcl::TStringGrid(painel);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->SetColCount(1);
    StringGrid1->SetRowCount(7);
    StringGrid1->SetFixedRows(0);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetEditing(true);
    StringGrid1->setColumnWidth(
        0, StringGrid1->fontMetrics().horizontalAdvance(QStringLiteral("9999999999")) + 16);
    StringGrid1->setFixedWidth(StringGrid1->columnWidth(0) +
                               StringGrid1->verticalScrollBar()->sizeHint().width() +
                               2 * StringGrid1->frameWidth() + 2);
    StringGrid1->setEnabled(false);
    Bbtn_acrescenta = botaoBloq(painel, "Bbtn_acrescenta", QStringLiteral("Acrescenta Item"));
    Bbtn_elimina = botaoBloq(painel, "Bbtn_elimina", QStringLiteral("Elimina Item"));
    Bbtn_acrescenta->setEnabled(false);
    Bbtn_elimina->setEnabled(false);
    connect(Bbtn_acrescenta, &QPushButton::clicked, this,
            [this] { StringGrid1->SetRowCount(StringGrid1->RowCount() + 1); });
    connect(Bbtn_elimina, &QPushButton::clicked, this, [this] {
        // Keeps at least one row in the list, so there is still a cell to type in.
        if (StringGrid1->RowCount() <= 1) return;
        // With no current cell, the last row is the one removed.
        const int linha = StringGrid1->Row() >= 0 ? StringGrid1->Row() : StringGrid1->RowCount() - 1;
        StringGrid1->removeRow(linha);
    });

    Bbtn_gerar = botaoBloq(painel, "Bbtn_gerar", QStringLiteral("&Gerar"));
    NeatoMeter1 = new core::TNeatoMeter(painel);
    NeatoMeter1->setObjectName(QStringLiteral("NeatoMeter1"));
    NeatoMeter1->SetCompleted(0);
    Bbtn_sair = botaoBloq(painel, "Bbtn_sair", QStringLiteral("&Sair"), QStringLiteral("Fecha esta Janela"));
    Bbtn_ajuda =
        botaoBloq(painel, "Bbtn_ajuda", QStringLiteral("Aj&uda"), QStringLiteral("Auxílio ao Usuário"));
    connect(Bbtn_gerar, &QPushButton::clicked, this, [this] { Bbtn_gerarClick(); });
    // The help file is not part of the program; the button names the screen's context only.
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    SetCancelButton(Bbtn_sair);

    // The exit event is attached to each option, since the focus sits on the buttons and not on
    // the box around them.
    for (QAbstractButton* b : GrupoImpressao->buttons())
        OnExit(b, [this] {
            if (focoForaDe(RGImpressao)) RGImpressaoExit();
        });
    for (QAbstractButton* b : GrupoItem->buttons())
        OnExit(b, [this] {
            if (focoForaDe(RGItem)) RGItemExit();
        });
    // Each input is checked as the focus leaves it, so a wrong value is reported before the user
    // reaches the next one.
    OnExit(Edit_NotaI, [this] { checaNotaInicial(); });
    OnExit(Edit_NotaF, [this] { checaNotaFinal(); });
    OnExit(Edit_DocI,
           [this] { checaDocumento(Edit_DocI, QStringLiteral("Codigo Inicial não pode estar em Branco")); });
    OnExit(Edit_DocF,
           [this] { checaDocumento(Edit_DocF, QStringLiteral("Codigo Final não pode estar em Branco")); });
    OnExit(MaskEdit_VencI, [this] { checaVencimento(false); });
    OnExit(MaskEdit_VencF, [this] { checaVencimento(true); });

    // Adds one "from - to" row to the grid. The label's buddy is the first input of the pair.
    const auto faixa = [painel](const QString& rotulo, QWidget* de, QWidget* ate, QGridLayout* g, int linha) {
        auto* l = new QLabel(rotulo, painel);
        l->setBuddy(de);
        g->addWidget(l, linha, 0);
        g->addWidget(de, linha, 1);
        g->addWidget(new QLabel(QStringLiteral("a"), painel), linha, 2);
        g->addWidget(ate, linha, 3);
    };
    auto* faixas = new QGridLayout;
    faixa(QStringLiteral("Nota Fiscal"), Edit_NotaI, Edit_NotaF, faixas, 0);
    faixa(QStringLiteral("Documento"), Edit_DocI, Edit_DocF, faixas, 1);
    faixa(QStringLiteral("Vencimento"), MaskEdit_VencI, MaskEdit_VencF, faixas, 2);
    faixas->setColumnStretch(4, 1);

    auto* lLayout = new QLabel(QStringLiteral("Configuração"), painel);
    lLayout->setBuddy(Edit_Layout);
    auto* linhaLayout = new QHBoxLayout;
    linhaLayout->addWidget(lLayout);
    linhaLayout->addWidget(Edit_Layout);
    linhaLayout->addWidget(wwDBLookupCombo1);
    linhaLayout->addStretch();
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(RGImpressao);
    esquerda->addLayout(linhaLayout);
    auto* grupos = new QHBoxLayout;
    grupos->addLayout(esquerda);
    grupos->addWidget(RGSelecao);
    grupos->addWidget(RGItem);
    auto* botoesLista = new QVBoxLayout;
    botoesLista->addWidget(Bbtn_acrescenta);
    botoesLista->addWidget(Bbtn_elimina);
    botoesLista->addStretch();
    auto* meio = new QHBoxLayout;
    meio->addLayout(faixas, 1);
    meio->addWidget(StringGrid1);
    meio->addLayout(botoesLista);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(Bbtn_gerar);
    baixo->addWidget(NeatoMeter1, 1);
    baixo->addWidget(Bbtn_ajuda);
    baixo->addWidget(Bbtn_sair);
    auto* v = new QVBoxLayout(painel);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(grupos);
    v->addLayout(meio, 1);
    v->addLayout(baixo);
    return painel;
}

// The same text serves as the table filter and as the check on the opened layout, so it must equal
// the kind stored in TIPO_CONF, where "Duplicat" has no final "a".
QString TImpr_Bloquetos::tipoEscolhido() const {
    return GrupoImpressao->checkedId() == 1 ? QStringLiteral("Duplicat") : QStringLiteral("Bloqueto");
}

// m_usaClientes keeps AbreUso to one call however often the form is shown, so that the single
// FechaUso in FormClose balances it. The layouts are loaded before a coupon run, which may start
// printing at once.
void TImpr_Bloquetos::FormShow() {
    core::TT_Inicial* f = core::T_Inicial;
    if (f && !m_usaClientes) {
        core::AbreUso(f->wwtbl_clientes);
        m_usaClientes = true;
    }
    RGImpressaoExit();
    if (f && f->BloquetoDoCupom) bloquetosDoCupom();
}

// Gives the customers table back only if this form took it, and clears the flag so that a second
// close does not release it twice. With caFree the form is destroyed after closing, so pointers to
// it must not be kept.
void TImpr_Bloquetos::FormClose(vcl::TCloseAction& action) {
    if (m_usaClientes && core::T_Inicial) core::FechaUso(core::T_Inicial->wwtbl_clientes);
    m_usaClientes = false;
    action = vcl::caFree;
}

void TImpr_Bloquetos::RGImpressaoExit() {
    // The filter names one of two fixed kinds; nothing typed goes into it.
    wwtbl_NotaConf->Close();
    wwtbl_NotaConf->SetFilter(QStringLiteral("TIPO_CONF = '%1'").arg(tipoEscolhido()));
    wwtbl_NotaConf->SetFiltered(true);
    wwtbl_NotaConf->Open();
    // The items are read again because their master table has just been reopened under another
    // filter.
    wwtbl_items->Refresh();
    wwtbl_NotaConf->First();
    // Proposes the first layout of the kind and replaces any name typed before; with no layout of
    // that kind the field is left blank.
    Edit_Layout->setText(wwtbl_NotaConf->IsEmpty()
                             ? QString()
                             : wwtbl_NotaConf->FieldByName(QStringLiteral("NOME_NOTA")).AsString());
}

// Closing the list without a choice keeps the typed name; the focus returns to the field either
// way.
void TImpr_Bloquetos::wwDBLookupCombo1CloseUp(bool modified) {
    if (modified && !wwtbl_NotaConf->IsEmpty())
        Edit_Layout->setText(wwtbl_NotaConf->FieldByName(QStringLiteral("NOME_NOTA")).AsString());
    Edit_Layout->setFocus();
}

// Enables inputs and never disables them; that is left to desabilitaSelecao after a run. Due dates
// have no list, so "Seleção Individual" with "Vencimento" falls through to the date range, and
// montaConsulta makes the same distinction.
void TImpr_Bloquetos::RGItemExit() {
    const int item = GrupoItem->checkedId();
    if (GrupoSelecao->checkedId() == 1 && item != kItemVencimento) {
        StringGrid1->setEnabled(true);
        Bbtn_acrescenta->setEnabled(true);
        Bbtn_elimina->setEnabled(true);
        StringGrid1->setFocus();
        // Puts the cursor on the first cell when there is none, so that typing goes somewhere.
        if (StringGrid1->Row() < 0) StringGrid1->SetCell(0, 0);
        return;
    }
    if (item == kItemNota) {
        Edit_NotaI->setEnabled(true);
        Edit_NotaF->setEnabled(true);
    } else if (item == kItemDocumento) {
        Edit_DocI->setEnabled(true);
        Edit_DocF->setEnabled(true);
    } else {
        MaskEdit_VencI->setEnabled(true);
        MaskEdit_VencF->setEnabled(true);
    }
}

// Shows the message first and then sends the focus back to the field. It returns nothing, which
// lets the checks end with "return recusa(...)".
void TImpr_Bloquetos::recusa(QWidget* campo, const QString& mensagem) {
    vcl::MessageDlg(mensagem, vcl::mtWarning, vcl::mbOK);
    campo->setFocus();
}

void TImpr_Bloquetos::checaNotaInicial() {
    const QString t = Edit_NotaI->text().trimmed();
    if (t.isEmpty()) return recusa(Edit_NotaI, QStringLiteral("Codigo Inicial não pode estar em Branco"));
    if (!core::ValidaInteiro(t))
        return recusa(Edit_NotaI, QStringLiteral("Código Inicial deve ser Numérico"));
    // Fills up to six digits, so "42" becomes "000042". The query binds this text as it stands, so
    // the padding decides what the range is compared with.
    Edit_NotaI->setText(t.rightJustified(6, QLatin1Char('0')));
}

void TImpr_Bloquetos::checaNotaFinal() {
    const QString t = Edit_NotaF->text().trimmed();
    if (t.isEmpty()) return recusa(Edit_NotaF, QStringLiteral("Codigo Final não pode estar em Branco"));
    if (!core::ValidaInteiro(t)) return recusa(Edit_NotaF, QStringLiteral("Código Final deve ser Numérico"));
    // Compared as numbers, because the final one is not padded yet: "9" after "000010" is refused
    // as 9 < 10. Equal numbers pass and select a single nota. If the initial number is not valid,
    // this test is skipped.
    if (core::ValidaInteiro(Edit_NotaI->text().trimmed()) &&
        t.toLongLong() < Edit_NotaI->text().trimmed().toLongLong())
        return recusa(Edit_NotaF, QStringLiteral("Codigo Final deve ser maior ou igual ao Inicial"));
    Edit_NotaF->setText(t.rightJustified(6, QLatin1Char('0')));
}

// Only a blank is refused. Document codes may hold other characters than digits, so there is no
// numeric test or padding.
void TImpr_Bloquetos::checaDocumento(QLineEdit* edit, const QString& mensagem) {
    if (edit->text().trimmed().isEmpty()) recusa(edit, mensagem);
}

void TImpr_Bloquetos::checaVencimento(bool final) {
    vcl::TMaskEdit* e = final ? MaskEdit_VencF : MaskEdit_VencI;
    if (!core::ValidaData(e->Text())) return recusa(e, QStringLiteral("Data Inválida"));
    // The order is tested only from the final date, and only when the initial one is valid too;
    // equal dates pass and select one day.
    if (final && core::ValidaData(MaskEdit_VencI->Text()) && dataDoCampo(e) < dataDoCampo(MaskEdit_VencI))
        recusa(e, QStringLiteral("Data Final deve ser Maior que Data Inicial"));
}

// Returns the inputs to their state at opening, so that the next run begins again with a choice in
// the item group.
void TImpr_Bloquetos::desabilitaSelecao() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{Edit_NotaI, Edit_NotaF, Edit_DocI, Edit_DocF, MaskEdit_VencI,
                                         MaskEdit_VencF, StringGrid1, Bbtn_acrescenta, Bbtn_elimina})
        w->setEnabled(false);
}

// The receivables of the run into the query; false, after saying why, when a listed one has none.
bool TImpr_Bloquetos::montaConsulta() {
    // Closed first, since the statement and its parameters are about to be replaced. User input
    // travels in `valores` and never enters the SQL text; only fixed field names and markers do.
    bde::Query& q = *wwQ_CtasReceb;
    q.Close();
    const int item = GrupoItem->checkedId();
    QString sql = QStringLiteral("SELECT * FROM CTARECEB WHERE ");
    QVariantList valores;
    QString ordem;
    // Must stay the same condition as in RGItemExit, or the query would read inputs that the user
    // could not fill.
    if (GrupoSelecao->checkedId() == 1 && item != kItemVencimento) {
        const bool notas = item == kItemNota;
        const QString campo = notas ? QStringLiteral("NRO_NOTA") : QStringLiteral("DOCUMENTO");
        QStringList entradas;
        for (int r = 0; r < StringGrid1->RowCount(); ++r) {
            const QString celula = StringGrid1->Cells(0, r);
            // The first blank cell ends the list: with "000010", a blank and "000012", only the
            // first is taken.
            if (celula.trimmed().isEmpty()) break;
            // Entries are cut to the size of the field but not padded, so a nota number has to be
            // typed with its zeros.
            entradas << celula.left(notas ? 6 : 10);
        }
        // All entries are checked before anything prints; one that is missing stops the whole run
        // and returns the user to the list.
        for (const QString& e : entradas) {
            if (wwtbl_CtasReceber->Locate(campo, {e})) continue;
            vcl::MessageDlg(notas ? QStringLiteral("Nota não encontrada no Contas a Receber.Verifique")
                                  : QStringLiteral("Documento não encontrado no Contas a Receber.Verifique"),
                            vcl::mtWarning, vcl::mbOK);
            StringGrid1->setFocus();
            return false;
        }
        if (entradas.isEmpty()) {
            // An empty list of values is not valid after IN, so a condition that matches nothing
            // keeps the statement correct and gives an empty result.
            sql += QStringLiteral("1 = 0");
        } else {
            QStringList marcas;
            for (int i = 0; i < entradas.size(); ++i) {
                // One marker per entry: three entries give "IN (:e0, :e1, :e2)", with their values
                // added in the same order.
                marcas << QStringLiteral(":e%1").arg(i);
                valores << entradas.at(i);
            }
            sql += campo + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        // A list prints grouped by sale, not in the order typed.
        ordem = QStringLiteral("CONTROLE, DOCUMENTO");
    } else if (item == kItemNota) {
        sql += QStringLiteral("NRO_NOTA >= :vNotaI AND NRO_NOTA <= :vNotaF");
        valores << Edit_NotaI->text() << Edit_NotaF->text();
        ordem = QStringLiteral("NRO_NOTA, CONTROLE, DOCUMENTO");
    } else if (item == kItemDocumento) {
        sql += QStringLiteral("DOCUMENTO >= :vDocI AND DOCUMENTO <= :vDocF");
        valores << Edit_DocI->text() << Edit_DocF->text();
        ordem = QStringLiteral("DOCUMENTO, CONTROLE");
    } else {
        sql += QStringLiteral("VENCTO >= :vVencI AND VENCTO <= :vVencF");
        valores << dataDoCampo(MaskEdit_VencI) << dataDoCampo(MaskEdit_VencF);
        ordem = QStringLiteral("VENCTO, CONTROLE, DOCUMENTO");
    }
    // Set only during a coupon run. The same number can exist in another series or at another
    // workstation, so the number alone would also bring in other sales.
    if (m_controleDoCupom > 0) {
        sql += QStringLiteral(" AND CONTROLE = :vControle");
        valores << m_controleDoCupom;
    }
    q.SetSQL(sql + QStringLiteral(" ORDER BY ") + ordem);
    // Values are bound by position, so `valores` must follow the order of the markers in the text;
    // that is why the sale's control is appended to both at the end. The statement has to be set
    // before this loop and opened after it.
    for (int i = 0; i < valores.size(); ++i)
        q.Params(i).Value = valores.at(i);
    q.Open();
    return true;
}

void TImpr_Bloquetos::Bbtn_gerarClick() {
    try {
        // On a refusal the inputs stay enabled with their content, so the user can correct them
        // and try again. They are disabled only once the run has gone through.
        if (!montaConsulta()) return;
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    imprimeConsulta();
    NeatoMeter1->SetCompleted(0);
    desabilitaSelecao();
    Edit_Layout->setFocus();
}

void TImpr_Bloquetos::imprimeConsulta() {
    bde::Query& q = *wwQ_CtasReceb;
    // With nothing selected the run ends here without a message.
    if (q.IsEmpty()) return;
    OpcoesLayout opcoes;
    opcoes.modo = ModoLayout::Titulo;
    opcoes.documentoComoEsta =
        core::T_Inicial && core::T_Inicial->Versoes().trimmed() == QLatin1String("Cupom Quilta");
    // Replaces the printer of the previous run, so its pages do not mix with the new ones.
    m_impressora = std::make_unique<ImpressoraLayout>(std::move(opcoes));
    QString erro;
    const QString nome = Edit_Layout->text().trimmed();
    // Only a layout of the kind chosen prints.
    if (!m_impressora->Abre(nome, &erro) || m_impressora->Capa().tipo != tipoEscolhido()) {
        // The text is still empty when the layout did open but is of the other kind; the user is
        // then told that no such layout was found.
        if (erro.isEmpty())
            erro = QStringLiteral("Configuração de impressão \"%1\" não encontrada. Nada foi impresso.")
                       .arg(nome);
        vcl::MessageDlg(erro, vcl::mtError, vcl::mbOK);
        return;
    }
    // Cannot be zero here, as an empty query has already returned; the meter divides by it. Three
    // rows give 33, 66 and 100.
    const int n = q.RecordCount();
    int k = 0;
    QString falha;
    for (q.First(); !q.Eof(); q.Next()) {
        ++k;
        NeatoMeter1->SetCompleted(k * 100 / n);
        try {
            // Built anew for each row, from the query's current position.
            FontesTitulo fontes(q);
            m_impressora->Imprime(fontes);
        } catch (const bde::EDatabaseError& e) {
            // The message is only kept here. It is shown after the finished pages have been sent,
            // so that a failure on the third row does not hold back the first two.
            falha = e.message();
        } catch (const ErroLayout& e) {
            falha = e.mensagem();
        }
        // Stops at the first failed row; the rows after it are not tried.
        if (!falha.isEmpty()) break;
    }
    // The forms laid out before a failure print: the document numbers they took are on them.
    if (m_impressora->Paginas().pageCount > 0 && !m_impressora->Envia(&erro))
        vcl::MessageDlg(erro, vcl::mtError, vcl::mbOK);
    if (!falha.isEmpty()) vcl::MessageDlg(falha, vcl::mtError, vcl::mbOK);
}

void TImpr_Bloquetos::bloquetosDoCupom() {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString cupom = f.CupomEscolhido.trimmed();
    // Cleared before anything can fail, so the request is served once and showing the form again
    // does not repeat it.
    f.BloquetoDoCupom = false;
    // The coupon the counter stands on, made at this workstation: neither the newest sale of the table nor
    // another workstation's coupon of the same number.
    bde::Query q;
    q.SetDatabaseName(QStringLiteral("KALMIRO"));
    q.SetSQL(QStringLiteral("SELECT MAX(CONTROLE) AS ULTIMO FROM VENDDEVO WHERE NRO_NOTA = :cupom AND "
                            "SER_NOTA = :serie AND MAQUINA = :maquina"));
    q.ParamByName(QStringLiteral("cupom")).SetAsString(cupom);
    q.ParamByName(QStringLiteral("serie")).SetAsString(QStringLiteral("CF"));
    q.ParamByName(QStringLiteral("maquina")).SetAsString(f.NomeMaquina());
    q.Open();
    // MAX returns a row even when no sale matches, so a missing coupon shows as a control that is
    // not above zero and not as an empty result.
    const int controle = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ULTIMO")).AsInteger();
    if (cupom.isEmpty() || controle <= 0) {
        vcl::MessageDlg(
            QStringLiteral("Cupom %1 não encontrado nesta máquina. Nenhum bloqueto foi impresso.").arg(cupom),
            vcl::mtWarning, vcl::mbOK);
        return;
    }
    // Read again first, because the sale may have been written after this table was opened.
    wwtbl_vendas->Refresh();
    wwtbl_vendas->FindKey({controle});
    GrupoImpressao->button(0)->setChecked(true);
    // Checking a button from code does not fire the exit event, so the layouts are loaded by hand.
    // This must come before the name is set below, since it puts the first layout's name into the
    // field.
    RGImpressaoExit();
    Edit_Layout->setText(QStringLiteral("Bloqueto"));
    GrupoSelecao->button(0)->setChecked(true);
    GrupoItem->button(kItemNota)->setChecked(true);
    Edit_NotaI->setEnabled(true);
    Edit_NotaF->setEnabled(true);
    // The coupon's number fills both ends of the range. It is set from code and so does not pass
    // through the checks or the padding.
    Edit_NotaI->setText(cupom);
    Edit_NotaF->setText(cupom);
    // In force only for the call that follows. If it were not set back to zero, later runs by hand
    // on this form would still be limited to this sale.
    m_controleDoCupom = controle;
    Bbtn_gerarClick();
    m_controleDoCupom = 0;
}

} // namespace notas
