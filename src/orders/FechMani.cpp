/*
 * Closes a round of sales made away from the premises: from the shipment notas and the sale notas
 * typed into two grids it works out what came back and writes the return notas. The button checks
 * the grids with confere and then runs fecha, which first adds up both lists in memory and only
 * afterwards writes returns, stock, a complement and the used marks in one transaction. The first
 * shipment nota supplies the customer, seller, carrier and series of what is written. Each later
 * stage relies on the earlier one, since the returns are shipped minus sold and the complement is
 * taken from the totals of all three groups. The shared tables of T_Inicial are opened for use
 * when the form shows and released when it closes.
 */
#include "FechMani.h"

#include "core/Auto0000.h"
#include "core/NumeroNota.h"
#include "core/ValidacCalculos.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "core/controls/Feedback.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace orders {

namespace {

// The position in this array is the column index used everywhere: in the on-screen labels, in the
// headings and in the sums of fecha. The complement reads positions 2, 3 and 4 as ICMS, IPI and
// nota total, so reordering means changing those too.
const char* const kTotais[5] = {"TOT_PROD", "VL_DESC", "VL_ICM", "VL_IPI", "TOT_NOTA"};
// The values 0 to 3 index the rows of Totais and of the sums in fecha, and they follow the row
// captions in the constructor.
enum Linha { Remessas, Vendas, Retorno, Complemento };

// "999999" for the nota and ">aaa" for the series: digits only, and letters or digits in capitals.
class MascaraNota : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        auto* e = new QLineEdit(parent);
        if (i.column() == 0) {
            e->setMaxLength(6);
            e->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), e));
        } else {
            e->setMaxLength(3);
            e->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,3}")), e));
            // textEdited is emitted for typing but not for setText, so this handler does not call
            // itself. setText moves the cursor to the end, hence the position is saved and
            // restored; otherwise typing in the middle of a series would jump.
            QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            });
        }
        return e;
    }
};

QTableWidget* gradeDeNotas(QWidget* pai, const char* nome) {
    auto* g = new QTableWidget(6, 2, pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels({QStringLiteral("Nota"), QStringLiteral("Série")});
    // A view does not take ownership of its delegate, so the grid is given as its parent to have
    // it deleted with the grid.
    g->setItemDelegate(new MascaraNota(g));
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setEditTriggers(QAbstractItemView::AllEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setColumnWidth(0, g->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    g->setMinimumWidth(g->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24);
    return g;
}

QPushButton* botaoFech(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Qt lets Enter press an auto-default button in a dialog; turning that off keeps Enter while
    // filling in the grids from starting an action.
    b->setAutoDefault(false);
    return b;
}

QString texto(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString();
}

double numero(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsFloat();
}

// Quantities become whole ten-thousandths, so that sums and comparisons are exact: 0.1 + 0.2 gives
// 1000 + 2000 = 3000, equal to 0.3, which is not so with doubles. Anything beyond four decimals is
// rounded away.
qint64 dezMilFech(double v) {
    return std::llround(v * 10000.0);
}

// A product of the trip: what was shipped and sold of it.
struct Saldo {
    QString produto;
    qint64 enviada = 0;   // ten-thousandths
    double valorPeso = 0; // the shipment lines' quantity x unit price
    double ultimoPreco = 0;
    double valorEnviado = 0;
    qint64 vendida = 0;
    double valorVendido = 0;
    // A product shipped on several lines returns at the lines' price weighted by their quantities.
    double unitario() const { return enviada ? valorPeso / (double(enviada) / 10000.0) : ultimoPreco; }
};

} // namespace

TFech_manifesto::TFech_manifesto(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TFech_manifesto"));
    SetCaption(QStringLiteral("Fechamento de Vendas Fora do Estabelecimento"));
    SetFormStyle(vcl::fsMDIChild);
    SetBorderStyle(vcl::bsSingle);

    // Builds one group of grid and three buttons, and stores the widgets in the members passed by
    // reference. Both grids go through it, so a change here affects shipments and sales alike.
    auto grade = [this](const QString& titulo, QTableWidget*& g, const char* nome, QPushButton*& mais,
                        const char* nomeMais, QPushButton*& menos, const char* nomeMenos, QPushButton*& limpa,
                        const char* nomeLimpa, const QString& textoLimpa) {
        auto* caixa = new QGroupBox(titulo, this);
        g = gradeDeNotas(caixa, nome);
        mais = botaoFech(caixa, nomeMais, QStringLiteral("Acrescenta Item"));
        menos = botaoFech(caixa, nomeMenos, QStringLiteral("Elimina Item"));
        limpa = botaoFech(caixa, nomeLimpa, textoLimpa);
        auto* botoes = new QVBoxLayout;
        botoes->addWidget(mais);
        botoes->addWidget(menos);
        botoes->addWidget(limpa);
        botoes->addStretch();
        auto* h = new QHBoxLayout(caixa);
        h->addWidget(g, 1);
        h->addLayout(botoes);
        // The click handlers run long after this lambda has returned, so they keep their own copy
        // of the grid pointer.
        QTableWidget* grade = g;
        connect(mais, &QPushButton::clicked, this, [grade] { grade->insertRow(grade->rowCount()); });
        connect(menos, &QPushButton::clicked, this, [grade] {
            // The last remaining row cannot be removed, so there is still somewhere to type.
            if (grade->rowCount() > 1) grade->removeRow(grade->rowCount() - 1);
        });
        // clearContents drops the cells but keeps the headings and the number of rows.
        connect(limpa, &QPushButton::clicked, this, [grade] { grade->clearContents(); });
        return caixa;
    };
    QGroupBox* remessas = grade(QStringLiteral("Remessas"), GridRemessas, "GridRemessas", AcrescentaRemessa,
                                "AcrescentaRemessa", EliminaRemessa, "EliminaRemessa", LimpaRemessas,
                                "LimpaRemessas", QStringLiteral("Limpa Toda a Grade"));
    QGroupBox* vendas =
        grade(QStringLiteral("Vendas"), GridVendas, "GridVendas", AcrescentaVenda, "AcrescentaVenda",
              EliminaVenda, "EliminaVenda", LimpaVendas, "LimpaVendas", QStringLiteral("Limpa toda a Grade"));

    auto* fiscal = new QGroupBox(QStringLiteral("Código Fiscal do Retorno"), this);
    MEdit_cfop = new vcl::TMaskEdit(fiscal);
    MEdit_cfop->setObjectName(QStringLiteral("MEdit_cfop"));
    MEdit_cfop->SetEditMask(QStringLiteral("9.99.9"));
    MEdit_cfop->setFixedWidth(MEdit_cfop->fontMetrics().horizontalAdvance(QStringLiteral("0.00.000")) + 14);
    BtnCfop = botaoFech(fiscal, "BtnCfop", QStringLiteral("Códigos Fiscais"));
    Label_cfop = new QLabel(fiscal);
    Label_cfop->setObjectName(QStringLiteral("Label_cfop"));
    auto* hf = new QHBoxLayout(fiscal);
    hf->addWidget(MEdit_cfop);
    hf->addWidget(BtnCfop);
    hf->addWidget(Label_cfop, 1);

    auto* quadro = new QGroupBox(QStringLiteral("Totais"), this);
    auto* gt = new QGridLayout(quadro);
    const QString colunas[5] = {QStringLiteral("Total Produtos"), QStringLiteral("Descontos"),
                                QStringLiteral("Total ICMs"), QStringLiteral("Total IPI"),
                                QStringLiteral("Total da Nota")};
    const QString linhas[4] = {QStringLiteral("Remessas"), QStringLiteral("Vendas"),
                               QStringLiteral("Retorno"), QStringLiteral("Complemento")};
    for (int c = 0; c < 5; ++c)
        gt->addWidget(new QLabel(colunas[c], quadro), 0, c + 1, Qt::AlignRight);
    for (int l = 0; l < 4; ++l) {
        gt->addWidget(new QLabel(linhas[l], quadro), l + 1, 0);
        for (int c = 0; c < 5; ++c) {
            auto* v = new QLabel(QStringLiteral("0,00"), quadro);
            // Names are row then column: Total14 is the nota total of the sales.
            v->setObjectName(QStringLiteral("Total%1%2").arg(l).arg(c));
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setFrameShape(QFrame::StyledPanel);
            v->setMinimumWidth(v->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")));
            Totais[l][c] = v;
            gt->addWidget(v, l + 1, c + 1);
        }
    }

    BarraRemessas = new QProgressBar(this);
    BarraRemessas->setObjectName(QStringLiteral("BarraRemessas"));
    BarraVendas = new QProgressBar(this);
    BarraVendas->setObjectName(QStringLiteral("BarraVendas"));
    for (QProgressBar* b : {BarraRemessas, BarraVendas})
        b->setValue(0);
    Processamento = new core::TPieMeter(this);
    Processamento->setObjectName(QStringLiteral("Processamento"));
    Processamento->SetCaption(QStringLiteral("PROCESSAMENTO"));
    // The total of 100 is the limit at which passo starts again, so the two must change together.
    Processamento->SetTotal(100);
    Processamento->SetCompleted(0);
    const int lado = Processamento->fontMetrics().horizontalAdvance(QStringLiteral("PROCESSAMENTO")) + 16;
    Processamento->setFixedSize(lado, lado * 3 / 4);
    BBtn_geracao = botaoFech(this, "BBtn_geracao", QStringLiteral("&Geração"));
    BBtn_sair = botaoFech(this, "BBtn_sair", QStringLiteral("&Sair"));

    auto* barras = new QVBoxLayout;
    barras->addWidget(new QLabel(QStringLiteral("Remessas"), this));
    barras->addWidget(BarraRemessas);
    barras->addWidget(new QLabel(QStringLiteral("Vendas"), this));
    barras->addWidget(BarraVendas);
    auto* baixo = new QHBoxLayout;
    baixo->addLayout(barras, 1);
    baixo->addWidget(Processamento);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(BBtn_geracao);
    botoes->addWidget(BBtn_sair);
    botoes->addStretch();
    baixo->addLayout(botoes);

    auto* grades = new QHBoxLayout;
    grades->addWidget(remessas);
    grades->addWidget(vendas);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grades, 1);
    v->addWidget(fiscal);
    v->addWidget(quadro);
    v->addLayout(baixo);

    // The description follows the code when the field loses focus, not at each keystroke.
    OnExit(MEdit_cfop, [this] { MEdit_cfopExit(); });
    connect(BtnCfop, &QPushButton::clicked, this, &TFech_manifesto::BtnCfopClick);
    connect(BBtn_geracao, &QPushButton::clicked, this, &TFech_manifesto::BBtn_geracaoClick);
    connect(BBtn_sair, &QPushButton::clicked, this, [this] { Close(); });
}

TFech_manifesto::~TFech_manifesto() = default;

namespace {

// FormShow and FormClose both walk this one list, so every table taken by the first is given back
// by the second. A table added for the closing's whole life belongs here.
std::array<bde::Table*, 6> usadasNoFechamento(const core::TT_Inicial& f) {
    return {f.wwtbl_clientes, f.wwTbl_cfop,     f.wwtbl_produto,
            f.wwTbl_vendedor, f.wwtbl_mvtoprod, f.wwTbl_forn};
}

} // namespace

void TFech_manifesto::FormShow() {
    for (bde::Table* t : usadasNoFechamento(*core::T_Inicial))
        core::AbreUso(t);
    m_usoAberto = true;
}

void TFech_manifesto::FormClose(vcl::TCloseAction& action) {
    // The flag ties the release to an earlier FormShow: a form closed without having been shown,
    // or closed twice, does not release tables it does not hold.
    if (m_usoAberto) {
        for (bde::Table* t : usadasNoFechamento(*core::T_Inicial))
            core::FechaUso(t);
        m_usoAberto = false;
    }
    // caFree has the form destroyed after closing, so no pointer to it may be used afterwards.
    action = vcl::caFree;
}

void TFech_manifesto::BtnCfopClick() {
    core::TT_Inicial& f = *core::T_Inicial;
    vcl::TwwLookupDialog d(this);
    d.SetCaption(QStringLiteral("Códigos Fiscais"));
    d.SetLookupTable(f.wwTbl_cfop);
    d.SetLookupField(QStringLiteral("CODIGO"));
    d.SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
                  {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30}});
    if (!d.Execute(this)) return;
    // The dialog works on the shared table itself, so after a confirmed choice the code is read
    // from that table's current row. Giving the field the focus means that leaving it runs
    // MEdit_cfopExit, which fills in the description.
    MEdit_cfop->SetText(texto(*f.wwTbl_cfop, "CODIGO"));
    MEdit_cfop->setFocus();
}

void TFech_manifesto::MEdit_cfopExit() {
    // The description of the code typed (the lookup's current row may be another code's).
    const QString codigo = MEdit_cfop->Text().trimmed();
    // The mask's dots can remain in an empty field's text, so IsBlank is asked as well as the
    // plain empty test.
    if (MEdit_cfop->IsBlank() || codigo.isEmpty()) {
        Label_cfop->clear();
        return;
    }
    Label_cfop->setText(
        core::T_Inicial->wwTbl_cfop->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("DESCRICAO"))
            .toString());
}

// Reads a grid into a list in row order; the order matters because fecha takes its reference nota
// from the first shipment. A row without a number is skipped even if it has a series, and gaps
// between rows do no harm.
QList<TFech_manifesto::Nota> TFech_manifesto::notasDa(QTableWidget* grade) const {
    QList<Nota> notas;
    for (int r = 0; r < grade->rowCount(); ++r) {
        // Qt returns null for a cell that was never filled, so both items are tested before their
        // text is read.
        const QTableWidgetItem* n = grade->item(r, 0);
        const QTableWidgetItem* s = grade->item(r, 1);
        const QString numero = n ? n->text() : QString();
        if (numero.trimmed().isEmpty()) continue;
        // Nota numbers are kept with six digits; "100" is the nota 000100.
        notas << Nota{numero.trimmed().rightJustified(6, QLatin1Char('0')),
                      s ? s->text().trimmed().toUpper() : QString()};
    }
    return notas;
}

void TFech_manifesto::passo() {
    // One step per row or line, again from 0 after 100.
    const int feito = Processamento->Completed() + 1;
    // A value of 99 goes to 100, and the next step would be 101, so it becomes 0. The meter shows
    // activity, not the share of work done.
    Processamento->SetCompleted(feito > 100 ? 0 : feito);
}

void TFech_manifesto::limpa() {
    // Brings the form back to its starting state after a run. The fiscal code, its description and
    // the number of grid rows are kept for the next closing.
    BBtn_geracao->setEnabled(true);
    BarraRemessas->setValue(0);
    BarraVendas->setValue(0);
    Processamento->SetCompleted(0);
    Processamento->SetCaption(QStringLiteral("PROCESSAMENTO"));
    for (auto& linha : Totais)
        for (QLabel* l : linha)
            l->setText(QStringLiteral("0,00"));
    GridRemessas->clearContents();
    GridVendas->clearContents();
}

// The checks of the grids; false stops the closing. `parar` is set when the user declined a nota already
// used in a closing: then nothing else happens.
bool TFech_manifesto::confere(bool& parar) {
    bde::Table vendas;
    vendas.SetDatabaseName(QStringLiteral("KALMIRO"));
    vendas.SetTableName(QStringLiteral("VENDDEVO.DB"));
    vendas.Open();
    // FindKey takes its values in the order of this index, number and then series, so the index
    // has to be chosen before any search.
    vendas.SetIndexFieldNames(QStringLiteral("NRO_NOTA;SER_NOTA"));
    // Looks up one nota and leaves vendas on its row, which is where DE_MANIF is then read. It
    // returns false both for a nota that does not exist and for a refused reuse; only the second
    // sets parar, and the callers rely on that difference.
    auto usada = [&](const Nota& n) {
        if (!vendas.FindKey({n.numero, n.serie})) {
            vcl::MessageDlg(QStringLiteral("(") + n.numero + QLatin1Char('/') + n.serie +
                                QStringLiteral(") Nota/Série não encontrada.Verifique"),
                            vcl::mtWarning, vcl::mbOK);
            return false;
        }
        // m_perguntar comes first, so once the user has asked not to be questioned again, later
        // used notas pass without a dialog. The existence check above still applies to them.
        if (m_perguntar && texto(vendas, "DE_MANIF").trimmed() == QLatin1String("Sim")) {
            if (vcl::MessageDlg(QStringLiteral("Nota já utilizada em Fechamento. Utilizar Novamente?"),
                                vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) {
                parar = true;
                return false;
            }
            if (vcl::MessageDlg(QStringLiteral("Continuar fazendo esta pergunta ?"), vcl::mtConfirmation,
                                vcl::mbYesNo) != vcl::mrYes)
                m_perguntar = false;
        }
        return true;
    };
    const QList<Nota> remessas = notasDa(GridRemessas);
    for (const Nota& n : remessas)
        if (!usada(n)) {
            if (!parar) GridRemessas->setFocus();
            return false;
        }
    for (const Nota& n : notasDa(GridVendas)) {
        // A nota in both grids would count as shipped and sold at once, so it is refused. Number
        // and series must both match: 000100/A and 000100/B are different notas.
        for (const Nota& r : remessas)
            if (r.numero == n.numero && r.serie == n.serie) {
                vcl::MessageDlg(QStringLiteral("(") + n.numero + QLatin1Char('/') + n.serie +
                                    QStringLiteral("). Nota/Serie cadastrada nas Duas Grades.Verifique"),
                                vcl::mtWarning, vcl::mbOK);
                return false;
            }
        if (!usada(n)) return false;
    }
    return true;
}

void TFech_manifesto::BBtn_geracaoClick() {
    // Disabled so that a second click cannot start another closing; the button comes back either
    // in the branch for a declined nota or in limpa.
    BBtn_geracao->setEnabled(false);
    Processamento->SetCaption(QStringLiteral("PROCESSANDO"));
    // The choice to stop asking lasts for one run only, so it is reset before the checks.
    m_perguntar = true;
    bool parar = false;
    const bool ok = confere(parar);
    // Declining a used nota leaves both grids as typed, so the user can correct them. Every other
    // outcome that gets past this point ends in limpa, which empties them.
    if (parar) {
        BBtn_geracao->setEnabled(true);
        Processamento->SetCaption(QStringLiteral("PROCESSAMENTO"));
        return;
    }
    const QStringList feitas = ok ? fecha() : QStringList();
    // The notas written, so the clerk knows which to print.
    QString mensagem = QStringLiteral("Processo Finalizado.");
    if (!feitas.isEmpty()) mensagem += QStringLiteral("\nNotas geradas:\n") + feitas.join(QLatin1Char('\n'));
    vcl::MessageDlg(mensagem, vcl::mtInformation, vcl::mbOK);
    limpa();
}

// Does the closing and returns one text for each nota written. An empty list means nothing was
// written: a sale without a shipment, no fiscal code, no difference in quantity, or a failure that
// was rolled back. Everything up to the transaction only reads notas and lines and adds them up.
QStringList TFech_manifesto::fecha() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table vendas;
    vendas.SetDatabaseName(QStringLiteral("KALMIRO"));
    vendas.SetTableName(QStringLiteral("VENDDEVO.DB"));
    vendas.Open();
    vendas.SetIndexFieldNames(QStringLiteral("NRO_NOTA;SER_NOTA"));
    bde::Table itens;
    itens.SetDatabaseName(QStringLiteral("KALMIRO"));
    itens.SetTableName(QStringLiteral("VENDITEM.DB"));
    itens.Open();
    // SetRange in this function filters by CONTROLE, so it needs this index to pick out the lines
    // of a single nota.
    itens.SetIndexFieldNames(QStringLiteral("CONTROLE"));

    double totais[4][5] = {};
    auto mostra = [&](int linha) {
        for (int c = 0; c < 5; ++c)
            Totais[linha][c]->setText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), totais[linha][c]));
    };
    auto somaTotais = [&](int linha) {
        for (int c = 0; c < 5; ++c)
            totais[linha][c] += numero(vendas, kTotais[c]);
        mostra(linha);
    };
    std::vector<Saldo> saldos;
    // The pointer returned is valid only until saldos grows, as a push_back may move the elements.
    auto saldoDe = [&](const QString& produto) -> Saldo* {
        for (Saldo& s : saldos)
            if (s.produto == produto) return &s;
        return nullptr;
    };

    // The reference nota (the first shipment) gives the returns their customer, seller and carrier.
    struct Referencia {
        QString cliente, nome, vendedor, transportadora, placa, praca, serie, cfop;
    } ref;
    const QList<Nota> remessas = notasDa(GridRemessas);
    const QList<Nota> vendidas = notasDa(GridVendas);
    // With a maximum of 0 a Qt progress bar shows a busy animation instead of a value, so an empty
    // list still gets a maximum of 1.
    BarraRemessas->setMaximum(qMax<int>(1, int(remessas.size())));
    BarraVendas->setMaximum(qMax<int>(1, int(vendidas.size())));
    // Each nota of the list: its totals added to `linha`, then `porLinha` for each of its lines (false
    // stops).
    auto percorre = [&](const QList<Nota>& lista, int linha, QProgressBar* barra,
                        const std::function<bool()>& porLinha) {
        for (int i = 0; i < lista.size(); ++i) {
            if (!vendas.FindKey({lista[i].numero, lista[i].serie})) continue;
            // The reference is copied into strings here, because vendas moves on to other rows
            // long before the returns are written.
            if (linha == Remessas && i == 0)
                ref = {texto(vendas, "COD_CLIENTE"), texto(vendas, "NOME_CLI"), texto(vendas, "VENDEDOR"),
                       texto(vendas, "COD_TRANS"),   texto(vendas, "PLACA"),    texto(vendas, "PRACA_CLI"),
                       texto(vendas, "SER_NOTA"),    texto(vendas, "CFOP")};
            somaTotais(linha);
            const qint64 controle = vendas.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
            // The range is limited to one control number, so the loop below meets only the lines
            // of the current nota.
            itens.SetRange({controle}, {controle});
            for (itens.First(); !itens.Eof(); itens.Next()) {
                if (!porLinha()) return false;
                passo();
            }
            barra->setValue(i + 1);
        }
        return true;
    };
    percorre(remessas, Remessas, BarraRemessas, [&] {
        const QString produto = texto(itens, "COD_PRODUTO");
        Saldo* s = saldoDe(produto);
        if (!s) {
            saldos.push_back(Saldo{produto});
            // Taken again from the vector, since the search had returned null and the new element
            // now lives at its end.
            s = &saldos.back();
        }
        const double q = numero(itens, "QUANTIDADE");
        const double u = numero(itens, "VL_UNITARIO");
        // Several lines, and several notas, of the same product add up in one balance, while
        // ultimoPreco simply keeps the latest price read.
        s->enviada += dezMilFech(q);
        s->valorPeso += q * u;
        s->ultimoPreco = u;
        s->valorEnviado += numero(itens, "VL_TOTAL");
        return true;
    });
    const bool vendasConferem = percorre(vendidas, Vendas, BarraVendas, [&] {
        const QString produto = texto(itens, "COD_PRODUTO");
        Saldo* s = saldoDe(produto);
        // Only shipments create balances, so a sold product without one was never shipped. The
        // false return ends percorre at once and fecha gives up before anything has been written.
        if (!s) {
            vcl::MessageDlg(QStringLiteral("Item não Encontrado nas Notas de Remessa (") + produto +
                                QStringLiteral("). Verifique"),
                            vcl::mtWarning, vcl::mbOK);
            return false;
        }
        s->vendida += dezMilFech(numero(itens, "QUANTIDADE"));
        s->valorVendido += numero(itens, "VL_TOTAL");
        return true;
    });
    if (!vendasConferem) return {};
    // Quantities compared as numbers.
    std::vector<const Saldo*> retornos;
    // These pointers into saldos stay valid because no product is added from here on. A product
    // with 12.5 shipped and 12.5 sold has 125000 on both sides and gets no return line.
    for (const Saldo& s : saldos)
        if (s.enviada != s.vendida) retornos.push_back(&s);

    const QString cfop = MEdit_cfop->IsBlank() ? QString() : MEdit_cfop->Text().trimmed();
    if (cfop.isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Necessário informar Código Fiscal"), vcl::mtWarning, vcl::mbOK);
        return {};
    }
    bde::Table& fiscais = *f.wwTbl_cfop;
    if (!fiscais.Active()) fiscais.Open();
    // With a code missing from the table, the three calculation flags stay empty and are handed to
    // CalculaItem that way.
    const bool achouCfop = fiscais.Locate(QStringLiteral("CODIGO"), {cfop});
    const QString calcIcms = achouCfop ? texto(fiscais, "CALC_ICMS") : QString();
    const QString calcFunr = achouCfop ? texto(fiscais, "CALC_FUNR") : QString();
    const QString calcIpi = achouCfop ? texto(fiscais, "CALC_IPI") : QString();
    // When each product was sold in exactly the quantity shipped, the run ends here, with no nota
    // written and no nota marked.
    if (retornos.empty()) return {};

    bde::Table& parametros = *f.wwtbl_parametros;
    if (!parametros.Active()) parametros.Open();
    // The number of lines allowed on one nota. Zero or less, as with an empty parameter table,
    // means no limit.
    const int porNota =
        parametros.IsEmpty() ? 0 : parametros.FieldByName(QStringLiteral("QT_ITENSNF1")).AsInteger();
    const QDate hoje = win::Clock::today();
    for (bde::Table* t : {f.wwtbl_mestre, f.wwtbl_clientes, f.tbl_prdtrib, f.wwTbl_forn, f.wwtbl_produto,
                          f.wwtbl_mvtoprod, f.wwtbl_precotbl, f.wwTbl_vendedor})
        if (!t->Active()) t->Open();
    // CalculaItem receives the customer table rather than a code, so the table is placed on the
    // reference customer beforehand.
    f.wwtbl_clientes->Locate(QStringLiteral("CODIGO"), {ref.cliente});

    // Each nota of the closing numbered in its series as the nota screens number theirs.
    QStringList feitas;
    const QString contador = core::ContadorDaSerie(parametros, ref.serie);
    // Starts a header and leaves it unposted: the caller still has to set the CFOP and post it. It
    // returns the number because the return lines repeat it. The texts gathered in feitas reach
    // the user only after a commit, as the error paths return an empty list.
    auto cabecalho = [&](int controle, const QString& tipo) {
        const QString nro = core::ProximoNumeroNota(parametros, contador, ref.serie);
        feitas << tipo + QLatin1Char(' ') + nro + QLatin1Char('/') + ref.serie;
        vendas.Append();
        vendas.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(controle);
        vendas.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(nro);
        vendas.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(ref.serie);
        vendas.FieldByName(QStringLiteral("DT_EMISS")).SetAsDate(hoje);
        vendas.FieldByName(QStringLiteral("COD_CLIENTE")).SetAsString(ref.cliente);
        vendas.FieldByName(QStringLiteral("NOME_CLI")).SetAsString(ref.nome);
        vendas.FieldByName(QStringLiteral("VENDEDOR")).SetAsString(ref.vendedor);
        vendas.FieldByName(QStringLiteral("COD_TRANS")).SetAsString(ref.transportadora);
        vendas.FieldByName(QStringLiteral("PLACA")).SetAsString(ref.placa);
        vendas.FieldByName(QStringLiteral("PRACA_CLI")).SetAsString(ref.praca);
        return nro;
    };
    // Rolled back whole: rows left half written are dropped and the reason shown.
    auto desfaz = [&](const QString& mensagem) {
        for (bde::Table* c : {&vendas, &itens})
            if (c->State() != bde::DataSetState::Browse) c->Cancel();
        vcl::MessageDlg(mensagem, vcl::mtError, vcl::mbOK);
    };
    try {
        // Returns, stock, complement and marks: all of it or none.
        bde::Transaction t(*vendas.database());
        size_t proximo = 0;
        // One pass writes one return nota. With 25 products and a limit of 10, the notas get 10,
        // 10 and 5 lines; proximo carries the position from one nota to the next.
        while (proximo < retornos.size()) {
            const int controle = core::ProximoControleNota(*f.wwtbl_mestre);
            const QString nroNota = cabecalho(controle, QStringLiteral("Retorno"));
            vendas.FieldByName(QStringLiteral("CFOP")).SetAsString(cfop);
            vendas.Post();
            // The range is moved to the new control number, so that itens holds this nota's lines
            // when TotalizaNota is given the table.
            itens.SetRange({controle}, {controle});
            for (int n = 0; proximo < retornos.size() && (porNota <= 0 || n < porNota); ++n, ++proximo) {
                const Saldo& s = *retornos[proximo];
                // Back from ten-thousandths: 125000 shipped and 100000 sold return 2.5 units.
                const double quantidade = double(s.enviada - s.vendida) / 10000.0;
                itens.Append();
                itens.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(controle);
                itens.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(nroNota);
                itens.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(ref.serie);
                itens.FieldByName(QStringLiteral("COD_CLIENTE")).SetAsString(ref.cliente);
                itens.FieldByName(QStringLiteral("DT_NOTA")).SetAsDate(hoje);
                itens.FieldByName(QStringLiteral("VENDEDOR")).SetAsString(ref.vendedor);
                itens.FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(s.produto);
                itens.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(quantidade);
                itens.FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(s.unitario());
                // A return line holds what its nota prints: cents, as the sale nota's lines.
                core::CalculaItem(itens, *f.tbl_prdtrib, *f.wwtbl_clientes, parametros, *f.wwTbl_forn,
                                  calcIcms, calcFunr, calcIpi, core::RegrasCalculaItem::nota());
                // The stock entry uses the same quantity as the line and the first character of
                // the fiscal code, such as 1 for a code beginning 1.99. It sits inside the
                // transaction's try block, next to the line it belongs to.
                core::AtualizaEstoque(QStringLiteral("+"), cfop.left(1), s.produto, hoje, quantidade,
                                      *f.wwtbl_mvtoprod, *f.wwtbl_produto);
                itens.Post();
                passo();
            }
            // TotalizaNota is given vendas itself, so the header must be the current row. Failing
            // to find it throws, which abandons the whole closing instead of totalling another
            // nota.
            if (!vendas.Locate(QStringLiteral("CONTROLE"), {controle}))
                throw core::Exception(QStringLiteral("Nota de retorno não encontrada."));
            core::TotalizaNota(itens, parametros, *f.wwtbl_precotbl, *f.wwtbl_produto, *f.wwTbl_vendedor,
                               vendas, core::RegrasTotalizaNota::nota());
            vendas.Post();
            // Summed from the header just posted, so the complement is based on the recorded
            // totals and not on a separate calculation.
            for (int c = 0; c < 5; ++c)
                totais[Retorno][c] += numero(vendas, kTotais[c]);
            mostra(Retorno);
        }
        // What was sold plus what came back should equal what was shipped. With 1000 shipped, 700
        // sold and 280 returned, the nota total leaves -20 for the complement.
        for (int c = 0; c < 5; ++c)
            totais[Complemento][c] = totais[Vendas][c] + totais[Retorno][c] - totais[Remessas][c];
        mostra(Complemento);
        const double icms = totais[Complemento][2], ipi = totais[Complemento][3],
                     total = totais[Complemento][4];
        // Rounding to whole units ignores small differences: 0.40 gives 0 and writes nothing,
        // while 0.60 gives 1. One of the three values is enough to call for a complement.
        if (std::nearbyint(icms) != 0 || std::nearbyint(ipi) != 0 || std::nearbyint(total) != 0) {
            const bool positivo = total > 0;
            cabecalho(core::ProximoControleNota(*f.wwtbl_mestre), QStringLiteral("Complemento"));
            // The direction is shown by the fiscal code and not by a negative total: above zero it
            // takes the reference shipment's code, otherwise the return code typed on the form.
            // The -20 above is thus recorded as 20 under the return code. This nota has a header
            // only, without lines.
            vendas.FieldByName(QStringLiteral("CFOP")).SetAsString(positivo ? ref.cfop : cfop);
            const double sinal = positivo ? 1 : -1;
            vendas.FieldByName(QStringLiteral("VL_ICM")).SetAsFloat(sinal * icms);
            vendas.FieldByName(QStringLiteral("VL_IPI")).SetAsFloat(sinal * ipi);
            vendas.FieldByName(QStringLiteral("TOT_NOTA")).SetAsFloat(sinal * total);
            vendas.Post();
        }
        // Marks the notas of both grids, which is what confere looks for in a later closing. The
        // marking comes before the commit, so a failure here also undoes the returns.
        for (const QList<Nota>& grade : {remessas, vendidas})
            for (const Nota& n : grade) {
                if (!vendas.FindKey({n.numero, n.serie})) continue;
                vendas.Edit();
                vendas.FieldByName(QStringLiteral("DE_MANIF")).SetAsString(QStringLiteral("Sim"));
                vendas.Post();
            }
        // The list is returned only once the commit has gone through, so a nota is announced to
        // the user only if it was kept.
        t.commit();
        return feitas;
    } catch (const bde::EDatabaseError& e) {
        desfaz(e.message());
    } catch (const core::Exception& e) {
        desfaz(e.message());
    }
    return {};
}

} // namespace orders
