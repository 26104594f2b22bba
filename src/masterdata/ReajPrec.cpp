/*
 * Raises or lowers prices by a percentage, either in the product register or in the items of the
 * price tables. BitBtn1Click checks the percentage, turns the table, group and supplier fields
 * into pairs of bounds and passes them to reajustaProdutos or reajustaItens. Each of these opens
 * its own cursor and gives percorreReajuste a test and a change to apply row by row. The look-up
 * tables behind the code fields are opened in FormShow and released in FormClose.
 */
#include "ReajPrec.h"

#include "core/Auto0000.h"
#include "core/SharedTables.h"
#include "core/controls/Feedback.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace masterdata {

namespace {

QString tr_(const char* s) {
    return QString::fromUtf8(s);
}

// The buttons are also appended to `botoes` in the order of `itens`, and later code picks them by
// position. The list must not be empty, because its first button is checked at the start.
QGroupBox* radiosReajuste(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens,
                          QList<QAbstractButton*>& botoes) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    auto* grupo = new QButtonGroup(g);
    auto* h = new QHBoxLayout(g);
    for (const QString& i : itens) {
        auto* r = new QRadioButton(i, g);
        grupo->addButton(r);
        h->addWidget(r);
        botoes << r;
    }
    botoes.first()->setChecked(true);
    return g;
}

// From the code to the same code, or the whole range of the width when nothing was typed.
std::pair<QString, QString> faixa(const QLineEdit* e, int largura) {
    // With width 6, an empty field gives "000000" to "999999", while "12" gives "12" to "12",
    // which only an equal code matches.
    const QString c = e->text().trimmed();
    if (c.isEmpty()) return {QString(largura, QLatin1Char('0')), QString(largura, QLatin1Char('9'))};
    return {c, c};
}

bool naFaixa(const QString& v, const QString& de, const QString& ate) {
    // The comparison is between texts, character by character, not between numbers. A blank value
    // sorts below "000000", so it is outside even the widest range.
    return v >= de && v <= ate;
}

} // namespace

TReaj_precos::TReaj_precos(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(tr_("TReaj_precos"));
    SetCaption(tr_("Reajuste de Preços"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);

    RG_Local = radiosReajuste(this, "RG_Local", tr_("Local"), {tr_("&Produtos"), tr_("&Tabelas de Preços")},
                              m_local);
    RG_Local->setToolTip(tr_("Reajuste no Cadastro de Produtos ou nas Tabelas de Preços"));
    RG_Tipo = radiosReajuste(this, "RG_Tipo", tr_("Tipo"), {tr_("&Acrécimo"), tr_("&Desconto")}, m_tipo);
    RG_Tipo->setToolTip(tr_("Acrescentar ou Descontar Percentual ao Valor ?"));

    auto* selecao = new QGroupBox(tr_("Seleção"), this);
    auto* g = new QGridLayout(selecao);
    // Builds one row of the grid: caption, code field and the label for the name found. It returns
    // the field and hands the label back through `lbl`.
    auto campo = [&](int linha, const char* nome, const char* rotulo, const char* nomeRotulo, QLabel** lbl) {
        auto* e = new QLineEdit(selecao);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(6);
        e->setFixedWidth(90);
        auto* l = new QLabel(tr_(rotulo), selecao);
        l->setBuddy(e);
        *lbl = new QLabel(selecao);
        (*lbl)->setObjectName(QLatin1String(nomeRotulo));
        (*lbl)->setStyleSheet(tr_("color: navy; font-weight: bold;"));
        g->addWidget(l, linha, 0);
        g->addWidget(e, linha, 1);
        g->addWidget(*lbl, linha, 2);
        SetEnterMovesNext(e, true);
        return e;
    };
    Edit_tabela = campo(0, "Edit_tabela", "Tabela", "lbl_tabela", &lbl_tabela);
    // Table codes have two characters, the same width BitBtn1Click uses for their range; this
    // replaces the six set for all three fields.
    Edit_tabela->setMaxLength(2);
    Edit_grupo = campo(1, "Edit_grupo", "Grupo", "lbl_grupo", &lbl_grupo);
    Edit_forn = campo(2, "Edit_forn", "Fornecedor", "lbl_fornec", &lbl_fornec);
    g->setColumnStretch(2, 1);
    // Products is the option checked at the start, and the handler that follows the option is
    // connected only further down, so the initial state is set by hand.
    Edit_tabela->setEnabled(false);

    DBEdit_perc = new QLineEdit(this);
    DBEdit_perc->setObjectName(tr_("DBEdit_perc"));
    DBEdit_perc->setFixedWidth(100);
    SetEnterMovesNext(DBEdit_perc, true);
    SetDecimalComma(DBEdit_perc, true);
    auto* lperc = new QLabel(tr_("Percentual"), this);
    lperc->setBuddy(DBEdit_perc);
    NeatoMeter1 = new core::TNeatoMeter(this);
    NeatoMeter1->setObjectName(tr_("NeatoMeter1"));
    NeatoMeter1->setMinimumHeight(20);
    NeatoMeter1->SetCompleted(0); // empty until a run moves it (the control starts half full)
    BitBtn1 = new QPushButton(tr_("&Reajustar"), this);
    BitBtn1->setObjectName(tr_("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    Bbtn_sair = new QPushButton(tr_("&Sair"), this);
    Bbtn_sair->setObjectName(tr_("Bbtn_sair"));
    Bbtn_sair->setAutoDefault(false);
    auto* ajuda = new QPushButton(tr_("Aj&uda"), this);
    ajuda->setAutoDefault(false);
    SetCancelButton(Bbtn_sair);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });

    auto* painel = new QGroupBox(this);
    auto* vp = new QVBoxLayout(painel);
    vp->addWidget(RG_Local);
    vp->addWidget(selecao);
    vp->addWidget(RG_Tipo);
    auto* hp = new QHBoxLayout;
    hp->addWidget(lperc);
    hp->addWidget(DBEdit_perc);
    hp->addStretch();
    hp->addWidget(BitBtn1);
    vp->addLayout(hp);
    vp->addWidget(NeatoMeter1);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(ajuda);
    baixo->addWidget(Bbtn_sair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(painel);
    v->addLayout(baixo);

    for (QAbstractButton* b : m_local)
        connect(b, &QAbstractButton::toggled, this, [this] { Edit_tabela->setEnabled(Tabelas()); });
    // Entering the field wipes the previous percentage, so it has to be typed anew for each run.
    // This also happens when BitBtn1Click sends the focus back here.
    OnEnter(DBEdit_perc, [this] { DBEdit_perc->setText(tr_("0")); });

    // Look-ups: F2 opens the list of the field's table.
    struct Busca {
        QLineEdit* campo;
        QLabel* rotulo;
        const char* caption;
        const char* nomeCampo;
        const char* aviso;
        const char* tabela;
    };
    for (const Busca& b :
         {Busca{Edit_tabela, lbl_tabela, "Tabelas de Preços", "NOME", "Tabela não Cadastrada",
                "wwtbl_tblpreco"},
          Busca{Edit_grupo, lbl_grupo, "Grupos de Produtos", "DESCRICAO", "Grupo não Cadastrado",
                "wwTbl_grpprods"},
          Busca{Edit_forn, lbl_fornec, "Fornecedores", "NOME", "Fornecedor não Cadastrado", "wwTbl_forn"}}) {
        auto* dlg = new vcl::TwwLookupDialog(this);
        dlg->SetCaption(tr_(b.caption));
        // The QByteArray makes this a comparison of contents; two plain char pointers would be
        // compared by address.
        dlg->SetColumns(
            {{tr_("CODIGO"), tr_("Código"), 6},
             {tr_(b.nomeCampo), tr_(b.nomeCampo == QByteArray("NOME") ? "Nome" : "Descrição"), 30}});
        dlg->SetLookupField(tr_("CODIGO"));
        // The handlers run long after this loop and its temporary list are gone, so they capture
        // these copies by value instead of referring to `b`.
        const QString tabela = tr_(b.tabela), nome = tr_(b.nomeCampo), aviso = tr_(b.aviso);
        QLineEdit* e = b.campo;
        QLabel* l = b.rotulo;
        OnKeyDown(e, [this, dlg, e, tabela](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F2) return;
            key = 0;
            dlg->SetLookupTable(core::T_Inicial->HostedDataSet(tabela));
            if (dlg->Execute(this, e->text())) {
                e->setText(dlg->LookupValue());
                e->setFocus();
            }
        });
        OnExit(e, [this, e, l, tabela, nome, aviso] {
            // Going to the exit button skips the check, so a wrong code does not keep the user on
            // the screen.
            if (qobject_cast<QAbstractButton*>(QApplication::focusWidget()) == Bbtn_sair) return;
            // The focus is still moving at this point, so it is brought back only after the
            // current event. With `e` as the context, the call is dropped if the field is
            // destroyed first.
            if (!confere(e, l, tabela, nome, aviso)) QTimer::singleShot(0, e, [e] { e->setFocus(); });
        });
    }
}

TReaj_precos::~TReaj_precos() = default;

bool TReaj_precos::Tabelas() const {
    // Position 1 is the second option, the price tables; m_tipo uses the same position for the
    // discount.
    return m_local.value(1)->isChecked();
}
bool TReaj_precos::Desconto() const {
    return m_tipo.value(1)->isChecked();
}
void TReaj_precos::SetTabelas(bool on) {
    // The option wanted is checked rather than the other one unchecked, because an exclusive group
    // does not let its checked button be cleared directly.
    m_local.value(on ? 1 : 0)->setChecked(true);
}
void TReaj_precos::SetDesconto(bool on) {
    m_tipo.value(on ? 1 : 0)->setChecked(true);
}

void TReaj_precos::FormShow() {
    for (QLabel* l : {lbl_tabela, lbl_grupo, lbl_fornec})
        l->clear();
    core::TT_Inicial* m = core::T_Inicial;
    for (bde::Table* t : {m->wwtbl_tblpreco, m->wwTbl_grpprods, m->wwTbl_forn})
        core::AbreUso(t);
    // Records that the three tables were taken, so FormClose releases them once, and not at all if
    // the form was never shown.
    m_usos = true;
    RG_Local->setFocus();
}

void TReaj_precos::FormClose(vcl::TCloseAction& action) {
    if (m_usos) {
        m_usos = false;
        core::TT_Inicial* m = core::T_Inicial;
        for (bde::Table* t : {m->wwtbl_tblpreco, m->wwTbl_grpprods, m->wwTbl_forn})
            core::FechaUso(t);
    }
    action = vcl::caFree;
}

// Checks a typed code and shows its name beside the field. An empty code is valid, since it means
// no restriction; an unknown one brings the message and returns false, and the exit handler then
// returns the focus.
bool TReaj_precos::confere(QLineEdit* campo, QLabel* rotulo, const QString& tabela, const QString& nomeCampo,
                           const QString& aviso) {
    const QString codigo = campo->text().trimmed();
    if (codigo.isEmpty()) {
        rotulo->clear();
        return true;
    }
    const QVariant nome = core::T_Inicial->HostedDataSet(tabela)->Lookup(tr_("CODIGO"), {codigo}, nomeCampo);
    if (nome.isNull()) {
        vcl::MessageDlg(aviso, vcl::mtWarning, vcl::mbOK);
        return false;
    }
    rotulo->setText(nome.toString());
    return true;
}

void TReaj_precos::BitBtn1Click() {
    bool ok = false;
    const double p = rtl::StrToFloat(DBEdit_perc->text(), &ok);
    // Written as a negation so that a value that is not a number is refused too.
    if (!ok || !(p > 0)) {
        vcl::MessageDlg(tr_("Percentual deve ser maior que Zero(0)"), vcl::mtWarning, vcl::mbOK);
        DBEdit_perc->setFocus();
        return;
    }
    const auto [t1, t2] = faixa(Edit_tabela, 2);
    const auto [g1, g2] = faixa(Edit_grupo, 6);
    const auto [f1, f2] = faixa(Edit_forn, 6);
    try {
        // The wait cursor lives only inside this block, so it is already gone when either message
        // box opens.
        vcl::Hourglass espera;
        // Both calls get the same six bounds: positions 0 and 1 for the table, 2 and 3 for the
        // group, 4 and 5 for the supplier. The product run ignores the first pair.
        if (Tabelas())
            reajustaItens(p, {t1, t2, g1, g2, f1, f2});
        else
            reajustaProdutos(p, {t1, t2, g1, g2, f1, f2});
    } catch (const bde::EDatabaseError& e) {
        // Rows posted before the refusal keep their new prices.
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    vcl::MessageDlg(tr_("Reajuste de Preços Executado"), vcl::mtInformation, vcl::mbOK);
    // Back to zero, which the check above refuses, so a second click does not apply the same
    // percentage again.
    DBEdit_perc->setText(tr_("0"));
}

namespace {

// Walks the rows of `t` in the range of its first order field, those the test takes, twice: once to count
// them and once to change them, moving the meter.
void percorreReajuste(bde::Table& t, const std::function<bool(bde::Table&)>& entra,
                      const std::function<void(bde::Table&)>& muda, core::TNeatoMeter* meter) {
    // The count is the divisor for the meter: with three rows it shows 33, 66 and 100. When no row
    // passes the test, the second walk never reaches the division.
    int n = 0;
    for (t.First(); !t.Eof(); t.Next())
        if (entra(t)) ++n;
    int k = 0;
    // The changes must leave the field of the current order alone, or a posted row could move in
    // the index during the walk. Both callers write only prices.
    for (t.First(); !t.Eof(); t.Next()) {
        if (!entra(t)) continue;
        t.Edit();
        muda(t);
        t.Post();
        ++k;
        meter->SetCompleted(k * 100 / n);
        // Lets the meter repaint while clicks and keys wait, so a second run cannot be started in
        // the middle of this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace

void TReaj_precos::reajustaProdutos(double p, const QStringList& f) {
    const bool desc = Desconto();
    // A cursor of its own, so the walk and its range do not disturb the shared tables of the main
    // form; it is destroyed on leaving, after an error too.
    bde::Table t;
    core::openSharedTable(t, tr_("ACADPROD"));
    t.SetIndexFieldNames(tr_("GRUPO"));
    // The range narrows the walk to the groups wanted. The supplier is not part of this order, so
    // it is tested on each row.
    t.SetRange({f[2]}, {f[3]});
    percorreReajuste(
        t,
        [&](bde::Table& r) {
            return naFaixa(r.FieldByName(tr_("GRUPO")).AsString(), f[2], f[3]) &&
                   naFaixa(r.FieldByName(tr_("FORNECEDOR")).AsString(), f[4], f[5]);
        },
        [&](bde::Table& r) {
            // Each of the three prices changes by the percentage of its own value: at 10 percent,
            // 50 becomes 55, or 45 as a discount. The result is stored without rounding.
            for (const char* c : {"PRECO_VEND", "PRECO_VEND2", "PRECO_VEND3"}) {
                bde::Field& campo = r.FieldByName(QLatin1String(c));
                const double v = campo.AsFloat();
                const double d = p * v * 0.01;
                campo.SetAsFloat(desc ? v - d : v + d);
            }
        },
        NeatoMeter1);
}

void TReaj_precos::reajustaItens(double p, const QStringList& f) {
    const bool desc = Desconto();
    bde::Table t;
    core::openSharedTable(t, tr_("PRECOTBL"));
    t.SetIndexFieldNames(tr_("CODIGO"));
    // Here the range is on the table code, while group and supplier are tested on each item.
    t.SetRange({f[0]}, {f[1]});
    percorreReajuste(
        t,
        [&](bde::Table& r) {
            return naFaixa(r.FieldByName(tr_("CODIGO")).AsString(), f[0], f[1]) &&
                   naFaixa(r.FieldByName(tr_("GRUPO_PROD")).AsString(), f[2], f[3]) &&
                   naFaixa(r.FieldByName(tr_("FORNE_PROD")).AsString(), f[4], f[5]);
        },
        [&](bde::Table& r) {
            // The item's current price is the base, not the product's price in the register, so
            // successive runs accumulate: 100 raised twice by 10 percent becomes 121.
            bde::Field& campo = r.FieldByName(tr_("VALOR_UNI"));
            const double v = campo.AsFloat();
            const double d = p * v * 0.01;
            campo.SetAsFloat(desc ? v - d : v + d);
        },
        NeatoMeter1);
}

} // namespace masterdata
