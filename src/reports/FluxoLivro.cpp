/*
 * Prints the book's movement day by day, with entries in one amount column and exits in the other,
 * between an opening and a closing balance. RelFluxo does it as text and TRel_Fluxo with bands;
 * both take the balances from SaldosDoLivro, which reads stored day rows and does not add up the
 * entries. Both break on a change of DATA, so their query must come ordered by day. TSelR_Livro is
 * the selection screen: it supplies period, account and page settings, and DefinicaoTotais turns
 * them into the report by account.
 */
#include "FluxoLivro.h"

#include "ImpressoraTexto.h"
#include "Relatorio.h"

#include "core/Auto0000.h"
#include "core/ValidacLancamentos.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include <tuple>

namespace reports {

using namespace report;

// ---------------------------------------------------------------- day balances

SaldosDoLivro::SaldosDoLivro(const QString& tabela) : m_saldos(std::make_unique<bde::Table>()) {
    // The table is only named here; the first call of Dia opens it.
    m_saldos->SetDatabaseName(QStringLiteral("KALMIRO"));
    m_saldos->SetTableName(tabela);
}

SaldosDoLivro::~SaldosDoLivro() = default;

// The closing balance is the SALDO of the day's own row and the opening one is the SALDO of the
// row before it, however many days earlier. With 100 on the 10th and 250 on the 13th, the 13th
// gives 100 and 250, the 10th gives 0 and 100, and the 11th returns false with both balances
// untouched.
bool SaldosDoLivro::Dia(const QDate& dia, double& abertura, double& fechamento, bool* anterior) {
    bde::Table& t = *m_saldos;
    if (!t.Active()) {
        t.Open();
        // FindKey searches by this index and Prior steps along it, so the row before is the
        // nearest earlier date.
        t.SetIndexFieldNames(QStringLiteral("DT_CAIXA"));
    }
    // Set before the first return, so the caller can read it after a false answer too.
    if (anterior) *anterior = false;
    if (!dia.isValid() || !t.FindKey({dia})) return false;
    // Has to be read before Prior leaves the day's row.
    fechamento = t.FieldByName(QStringLiteral("SALDO")).AsFloat();
    t.Prior();
    if (t.Bof()) { // Prior stayed on the day's row: it is the first
        abertura = 0;
        return true;
    }
    abertura = t.FieldByName(QStringLiteral("SALDO")).AsFloat();
    if (anterior) *anterior = true;
    return true;
}

// The text is compared exactly, accent included; anything else counts for the second column.
bool DebitoNoLivro(bde::Table& q) {
    return q.FieldByName(QStringLiteral("DEB_CRE")).AsString() == QStringLiteral("Débito");
}

std::function<bool(bde::Table&)> EntradaNoCaixa() {
    return [](bde::Table& q) {
        // The parameters are fetched through core::T_Inicial at each call, so it must exist while
        // the report runs, not just when this function is made.
        return core::EntraNoCaixa(q.FieldByName(QStringLiteral("DEB_CRE")).AsString(),
                                  *core::T_Inicial->wwtbl_parametros);
    };
}

// Two decimals, at least one digit before them and no thousands separator.
QString TextoSaldo(double valor) {
    return rtl::FormatFloat(QStringLiteral("0.00"), valor);
}

// ---------------------------------------------------------------- text flow

void RelFluxo(ImpressoraTexto& pf, bde::Table& q, const OpcoesFluxoTexto& o) {
    // Entries, totals and balances share these two columns, which keeps them aligned.
    constexpr int kLargura = 97, kDebito = 72, kCredito = 87;
    CabecalhoTexto cab;
    cab.Title1 = o.empresa;
    cab.Title2 = o.titulo;
    cab.ColHeader1 = o.colunas;
    cab.Right2 = o.periodo;
    cab.Left3 = o.esquerda3;
    pf.SetHeaderData(cab);
    pf.SetPageWidth(kLargura);
    pf.SetQtLines(o.linhas);
    pf.SetPreview(true);
    pf.SetPageHeader(true);
    pf.ConfImpr();
    if (!pf.Inicia()) return;
    pf.ImprimeCodigo(CodigoTexto::Comprimido);

    const QString regra = RepeteCaractere(QLatin1Char('-'), kLargura);
    auto linha = [&pf](const QString& texto, int coluna, bool fim) {
        pf.Imprime(CodigoTexto::Nenhum, texto, coluna, fim);
    };
    // A balance at the entry column when above zero, else at the exit column, ending the line.
    auto saldo = [&linha](double valor) {
        linha(FormataNumero(kMascaraValor, valor), valor > 0 ? kDebito : kCredito, true);
    };
    // Without a rule from the caller, the DEB_CRE text decides the column.
    const auto primeira = o.primeiraColuna ? o.primeiraColuna : DebitoNoLivro;
    SaldosDoLivro saldos(o.tabelaSaldos);
    // A day without a row keeps the balances of the day before it.
    double abertura = 0, fechamento = 0;
    q.First();
    // One turn prints one day. The inner loop moves the query on, so there is no Next here.
    while (!q.Eof()) {
        bde::Field& data = q.FieldByName(QStringLiteral("DATA"));
        // The displayed date is both the text printed and the value compared to find the end of
        // the day.
        const QString chave = data.DisplayText();
        double a = 0, f = 0;
        // Until a day with a stored row turns up, both balances print as zero.
        if (saldos.Dia(data.AsDate(), a, f)) {
            abertura = a;
            fechamento = f;
        }
        linha(o.saldoInicial + chave + QStringLiteral("...................."), 0, false);
        saldo(abertura);
        linha(regra, 0, true);
        // Kept in ten-thousandths as whole numbers, like the sums of the band report, and
        // multiplied by 0.0001 to print: 123400 becomes 12.34.
        qint64 debitos = 0, creditos = 0;
        for (; !q.Eof() && q.FieldByName(QStringLiteral("DATA")).DisplayText() == chave; q.Next()) {
            const double valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
            const bool debito = primeira(q);
            linha(chave, 0, false);
            linha(o.descricao ? o.descricao(q) : QString(), 12, false);
            linha(q.FieldByName(QStringLiteral("COMP_HIS")).AsString(), 42, false);
            linha(FormataNumero(kMascaraValor, valor), debito ? kDebito : kCredito, true);
            (debito ? debitos : creditos) += DezMilesimos(valor);
        }
        linha(regra, 0, true);
        linha(QStringLiteral("TOTAIS ======>"), 50, false);
        linha(FormataNumero(kMascaraValor, double(debitos) * 0.0001), kDebito, false);
        linha(FormataNumero(kMascaraValor, double(creditos) * 0.0001), kCredito, true);
        linha(QStringLiteral("Saldo Anterior ======>"), 42, false);
        saldo(abertura);
        linha(QStringLiteral("S A L D O  A T U A L ======>"), 36, false);
        // This is the stored balance; it is not worked out from the opening balance and the totals
        // above.
        saldo(fechamento);
        linha(regra, 0, true);
        linha(QString(), 0, true);
    }
    pf.ImprimeCodigo(CodigoTexto::FimComprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

// ---------------------------------------------------------------- band flow

namespace {

// Reduces the options to a definition with the day as its single group. The grand total and the
// currency filter are switched off.
DefinicaoRelatorio definicaoFluxo(const OpcoesFluxoGrafico& o) {
    DefinicaoRelatorio d;
    d.titulo = o.titulo;
    d.sql = o.sql;
    d.parametros = o.parametros;
    d.selecao = {{QStringLiteral("Período"), o.data1 + QStringLiteral(" a ") + o.data2}};
    GrupoRelatorio dia = Grupo(QStringLiteral("DATA"), QStringLiteral("Data: "), QString());
    dia.rodape = false; // the day's footer is the flow's own
    d.grupos = {dia};
    d.totalGeral = false;
    d.filtroMoeda = false;
    return d;
}

// A value field is 25 wide: the debit one ends at 161, two short of the credit one, which ends at
// 188, inside the 190 of the rules.
constexpr double kColDebito = 136, kColCredito = 163, kLarguraValor = 25;

} // namespace

// The base must have built its bands from the definition before montaFluxo can rearrange them,
// hence the call in the body.
TRel_Fluxo::TRel_Fluxo(QWidget* owner, const OpcoesFluxoGrafico& o, const QString& nome)
    : TRel_Base(owner, definicaoFluxo(o)), m_o(o), m_saldos(o.tabelaSaldos) {
    setObjectName(nome);
    montaFluxo();
}

TRel_Fluxo::~TRel_Fluxo() = default;

// Shows the value in one of two controls and hides the other. Zero goes to the debit side here,
// whereas RelFluxo prints zero in the exit column. A negative value keeps its minus sign in the
// credit control.
void TRel_Fluxo::mostraSaldo(const QString& debito, const QString& credito, double valor) {
    TQRControl* d = QuickRep1->Control(debito);
    TQRControl* c = QuickRep1->Control(credito);
    const bool positivo = valor >= 0;
    d->Enabled = positivo;
    c->Enabled = !positivo;
    (positivo ? d : c)->Caption = TextoSaldo(valor);
}

// Lays out page header, day group, detail and day footer, and hangs on them the handlers that fill
// the values. The handlers find several controls by the names given here, so a name must change in
// both places.
void TRel_Fluxo::montaFluxo() {
    const QFont negrito(QStringLiteral("Arial"), 7, QFont::Bold);
    const QFont texto(QStringLiteral("Arial"), 8);
    // Gives a right-aligned amount label and returns it, so that callers can keep the pointer or
    // disable it.
    auto valor = [&](TQRBand& b, const QString& nome, double x, double y, const QString& caption) {
        TQRControl& c = b.Label(nome, caption, x, y, kLarguraValor);
        c.Alignment = Qt::AlignRight;
        c.Font = texto;
        return &c;
    };

    // The column captions and the opening balance sit in the page header.
    Cabecalho->Enabled = false;
    TQRBand& topo = *EmpresaTitulo;
    topo.Height = 47;
    // Pairs of caption and position. The cash layout has Conta and Histórico where the other has
    // Título alone.
    std::vector<std::pair<QString, double>> colunas = {{QStringLiteral("Docto."), 0}};
    if (m_o.caixa)
        colunas.insert(colunas.end(), {{QStringLiteral("Conta"), 24}, {QStringLiteral("Histórico"), 44}});
    else
        colunas.push_back({QStringLiteral("Título"), 24});
    colunas.push_back({QStringLiteral("Complemento"), 80});
    for (size_t i = 0; i < colunas.size(); ++i)
        topo.Label(QStringLiteral("Coluna%1").arg(i), colunas[i].first, colunas[i].second, 35).Font = negrito;
    // The captions take the position and width of the amounts, so both end at the same right edge.
    for (auto [nome, caption, x] : {std::tuple{"ColunaDebito", m_o.entrada, kColDebito},
                                    std::tuple{"ColunaCredito", m_o.saida, kColCredito}}) {
        TQRControl& c = topo.Label(QLatin1String(nome), caption, x, 35, kLarguraValor);
        c.Font = negrito;
        c.Alignment = Qt::AlignRight;
    }
    topo.Label(QStringLiteral("LblSaldoInicial"), QStringLiteral("Saldo Inicial"), 80, 40).Font = negrito;
    // Both columns show this text until a balance from an earlier row is found; from then on
    // mostraSaldo leaves one of them visible.
    valor(topo, QStringLiteral("SaldoInicialDebito"), kColDebito, 40, QStringLiteral("0,00"));
    valor(topo, QStringLiteral("SaldoInicialCredito"), kColCredito, 40, QStringLiteral("0,00"));
    if (!m_o.contabilidade.isEmpty())
        topo.Label(QStringLiteral("Contabilidade"), m_o.contabilidade, 0, 40).Font =
            QFont(QStringLiteral("Arial"), 9, QFont::Bold);
    topo.Shape(QStringLiteral("ReguaFluxo"), ShapeKind::HorLine, 0, 46, 190, 0);
    topo.BeforePrint = [this](TQRBand&, bool&) {
        double abertura = 0, fechamento = 0;
        bool anterior = false;
        // The query is tested first because the date is read from its current row. A day with no
        // earlier row leaves the captions as they were.
        if (Query->Active() && !Query->IsEmpty() &&
            m_saldos.Dia(Query->FieldByName(QStringLiteral("DATA")).AsDate(), abertura, fechamento,
                         &anterior) &&
            anterior)
            mostraSaldo(QStringLiteral("SaldoInicialDebito"), QStringLiteral("SaldoInicialCredito"),
                        abertura);
    };

    // The day's group clears the day's sums.
    TQRGroup& dia = *Grupos.front();
    // The group's present handler is kept and called from the new one; assigning over it alone
    // would lose what it does.
    auto cabecalho = dia.BeforePrint;
    dia.BeforePrint = [this, cabecalho](TQRBand& b, bool& imprime) {
        // The header prints before the day's first entry, so the sums start from zero for each
        // day.
        m_debitos = m_creditos = 0;
        if (cabecalho) cabecalho(b, imprime);
    };

    TQRBand& det = *Datalhes;
    det.DBText(QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 0, 0, 22).Font = texto;
    // The cash layout uses two lines: document, account and its name above, history, complement
    // and amounts below. The other fits in one, hence the heights of 9 and 5 further down.
    const double linha2 = m_o.caixa ? 4 : 0;
    if (m_o.caixa) {
        det.DBText(QStringLiteral("Conta"), QStringLiteral("CONTA"), 24, 0, 18).Font = texto;
        det.Label(QStringLiteral("NomeConta"), QString(), 44, 0, 60).Font = texto;
        det.Label(QStringLiteral("Historico"), QString(), 24, linha2, 54).Font = texto;
    } else {
        det.Label(QStringLiteral("NomeConta"), QString(), 24, 0, 54).Font = texto;
    }
    det.DBText(QStringLiteral("Complemento"), QStringLiteral("COMP_HIS"), 80, linha2, 54).Font = texto;
    TQRControl* vDebito = valor(det, QStringLiteral("ValorDebito"), kColDebito, linha2, QString());
    TQRControl* vCredito = valor(det, QStringLiteral("ValorCredito"), kColCredito, linha2, QString());
    det.Height = m_o.caixa ? 9 : 5;
    // Runs before an entry prints: it fills the captions and also adds the amount to the day's
    // sums, so the totals depend on this band printing once per row.
    det.BeforePrint = [this, vDebito, vCredito](TQRBand& b, bool&) {
        bde::Table& q = *Query;
        if (m_o.nomeConta) b.Control(QStringLiteral("NomeConta"))->Caption = m_o.nomeConta(q);
        // The Historico control exists only in the cash layout, so the search may give null.
        if (TQRControl* h = b.Control(QStringLiteral("Historico")); h && m_o.historico)
            h->Caption = m_o.historico(q);
        const double v = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        const bool debito = m_o.primeiraColuna ? m_o.primeiraColuna(q) : DebitoNoLivro(q);
        // Both controls lie in the band, and an entry shows one of them.
        vDebito->Enabled = debito;
        vCredito->Enabled = !debito;
        (debito ? vDebito : vCredito)->Caption = rtl::FormatFloat(QStringLiteral("######0.00"), v);
        (debito ? m_debitos : m_creditos) += DezMilesimos(v);
    };

    TQRBand& rodape = QuickRep1->AddBand(BandType::GroupFooter, QStringLiteral("RodapeDia"));
    rodape.Shape(QStringLiteral("RegraDia"), ShapeKind::HorLine, 0, 0.5, 190, 0);
    // Running height of the footer. With totals the balance line falls at 6 and the band is 11.5
    // high; in the cash layout the balance stays at 1.5 and the height is 7.
    double y = 1.5;
    if (!m_o.caixa) {
        rodape.Label(QStringLiteral("LblTotais"), QStringLiteral("TOTAIS =====>"), 80, y).Font = negrito;
        valor(rodape, QStringLiteral("TotalDebito"), kColDebito, y, QString());
        valor(rodape, QStringLiteral("TotalCredito"), kColCredito, y, QString());
        y += 4.5;
    }
    rodape
        .Label(QStringLiteral("LblSaldo"),
               m_o.caixa ? QStringLiteral("Saldo") : QStringLiteral("S A L D O  A T U A L =====>"), 80, y)
        .Font = negrito;
    // Both start hidden and mostraSaldo shows one. When a later day has no stored row, the
    // controls keep the balance shown last.
    valor(rodape, QStringLiteral("SaldoDebito"), kColDebito, y, QString())->Enabled = false;
    valor(rodape, QStringLiteral("SaldoCredito"), kColCredito, y, QString())->Enabled = false;
    rodape.Height = y + 5.5;
    rodape.BeforePrint = [this](TQRBand& b, bool&) {
        if (!m_o.caixa) {
            b.Control(QStringLiteral("TotalDebito"))->Caption =
                rtl::FormatFloat(QStringLiteral("###,###,##0.00"), double(m_debitos) * 0.0001);
            b.Control(QStringLiteral("TotalCredito"))->Caption =
                rtl::FormatFloat(QStringLiteral("###,###,##0.00"), double(m_creditos) * 0.0001);
        }
        double abertura = 0, fechamento = 0;
        if (m_saldos.Dia(Query->FieldByName(QStringLiteral("DATA")).AsDate(), abertura, fechamento))
            mostraSaldo(QStringLiteral("SaldoDebito"), QStringLiteral("SaldoCredito"), fechamento);
    };
    // The definition asked for no footer, so this link is what makes the band close the day.
    dia.FooterBand = &rodape;
}

} // namespace reports

// ---------------------------------------------------------------- the cash and ledger screens

namespace reports {

// Returns a function that turns the code in a field into its text from another table, reading each
// code once. A code that is not found is remembered as empty text. Later changes to the table do
// not reach codes already read.
std::function<QString(bde::Table&)> TextoGuardado(const QString& campo, const QString& tabela,
                                                  const QString& resultado) {
    // Shared ownership lets the returned function be copied: the copies use one table and one
    // store of texts, which live as long as the last copy.
    auto registro = std::make_shared<bde::Table>();
    registro->SetTableName(tabela);
    auto lidos = std::make_shared<QHash<QString, QString>>();
    return [registro, lidos, campo, resultado](bde::Table& linha) {
        const QString codigo = linha.FieldByName(campo).AsString();
        auto it = lidos->constFind(codigo);
        if (it != lidos->constEnd()) return *it;
        // Opened at the first code that is needed, so a report without rows does not open it.
        if (!registro->Active()) registro->Open();
        const QString texto = registro->Lookup(QStringLiteral("CODIGO"), {codigo}, resultado).toString();
        lidos->insert(codigo, texto);
        return texto;
    };
}

// Adds the account group to the base screen: a box for the whole plan, or one code with its name
// beside it.
TSelR_Livro::TSelR_Livro(QWidget* owner, const QString& titulo, const QStringList& tipos)
    : TSelR_Base(owner, titulo, EstiloFaixa::Movimento) {
    SetTiposRelatorio(tipos);
    RadioGroup1->setTitle(QStringLiteral("Relatórios"));
    GroupContas = new QGroupBox(QStringLiteral("Contas"), this);
    GroupContas->setObjectName(QStringLiteral("GroupContas"));
    auto* h = new QHBoxLayout(GroupContas);
    CheckBox2 = new QCheckBox(QStringLiteral("Todas as Contas"), GroupContas);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    Edit_Conta = new vcl::TwwDBLookupComboDlg(GroupContas);
    Edit_Conta->setObjectName(QStringLiteral("Edit_Conta"));
    // The same eight characters that ContaEscolhida takes.
    Edit_Conta->setMaxLength(8);
    Edit_Conta->setFixedWidth(Edit_Conta->fontMetrics().averageCharWidth() * 14);
    Edit_Conta->SetLookupField(QStringLiteral("CODIGO"));
    // Each entry gives field, width and heading, separated by tabs.
    Edit_Conta->SetSelected({QStringLiteral("CODIGO\t8\tCódigo"), QStringLiteral("NOME\t30\tNome"),
                             QStringLiteral("DEB_CRE\t7\tDéb/Créd")});
    Label_conta = new QLabel(GroupContas);
    Label_conta->setObjectName(QStringLiteral("Label_conta"));
    Label_conta->hide();
    h->addWidget(CheckBox2);
    h->addWidget(Edit_Conta);
    h->addWidget(Label_conta, 1);
    Layout()->insertWidget(2, GroupContas);
    setTabOrder(MaskEdit2, Edit_Conta);

    // The name is hidden while the code may be changing; contaExit shows it again once the code is
    // found.
    OnEnter(Edit_Conta, [this] { Label_conta->hide(); });
    OnExit(Edit_Conta, [this] { contaExit(); });
    // The clicked signal comes from the user, not from setChecked, so contaExit can untick the box
    // without erasing the code just typed.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { Edit_Conta->clear(); });
}

void TSelR_Livro::FormActivate() {
    TSelR_Base::FormActivate();
    // These books keep no currency: the box of the second-book mode is not theirs.
    GroupBox1->hide();
    if (!core::T_Inicial) return;
    bde::Table* plano = core::T_Inicial->wwTbl_PlanoCta;
    // The plan is opened before it is handed to the edit, and contaExit searches it only while it
    // is open.
    if (plano && !plano->Active()) plano->Open();
    Edit_Conta->SetLookupTable(plano);
}

// An empty code is accepted and leaves the box as it was. Any other code unticks it, even one that
// then proves unknown; in that case the focus returns to the edit and the answer is false.
bool TSelR_Livro::contaExit() {
    const QString codigo = Edit_Conta->text().trimmed();
    if (codigo.isEmpty()) return true;
    CheckBox2->setChecked(false);
    bde::Table* plano = core::T_Inicial ? core::T_Inicial->wwTbl_PlanoCta : nullptr;
    // With no plan table, or a closed one, the name is null and the code is treated as not
    // registered.
    const QVariant nome = plano && plano->Active()
                              ? plano->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME"))
                              : QVariant();
    if (nome.isNull()) {
        Aviso(QStringLiteral("Conta não Cadastrada"));
        Edit_Conta->setFocus();
        return false;
    }
    Label_conta->setText(nome.toString());
    Label_conta->show();
    return true;
}

bool TSelR_Livro::TodasAsContas() const {
    return CheckBox2->isChecked();
}

QString TSelR_Livro::ContaEscolhida() const {
    return Edit_Conta->text().left(8);
}

// The names must match the placeholders in the SQL. Both dates are at midnight.
std::vector<std::pair<QString, QVariant>> TSelR_Livro::ParametrosPeriodo() const {
    return {{QStringLiteral("vData1"), QDateTime(rtl::StrToDate(Data1()), QTime(0, 0))},
            {QStringLiteral("vData2"), QDateTime(rtl::StrToDate(Data2()), QTime(0, 0))}};
}

QString TSelR_Livro::TextoPeriodo() const {
    return Data1() + QStringLiteral(" a ") + Data2();
}

// Sixty lines apply when there is no settings row, no QLinhas field or no value in it.
int TSelR_Livro::LinhasPorPagina() const {
    if (!Table1->Active()) Table1->Open();
    if (Table1->IsEmpty()) return 60;
    bde::Field* f = Table1->FindField(QStringLiteral("QLinhas"));
    return f && !f->IsNull() ? f->AsInteger() : 60;
}

QString TSelR_Livro::Empresa() const {
    if (!wwtbl_parametros->Active()) wwtbl_parametros->Open();
    return wwtbl_parametros->IsEmpty()
               ? QString()
               : wwtbl_parametros->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
}

// Builds the report grouped by account and day. A condition passed in condicao may carry its own
// placeholders, whose values must come in parametros; the account and period values are added
// here.
DefinicaoRelatorio TSelR_Livro::DefinicaoTotais(const QString& titulo, const QString& tabela, bool historico,
                                                const QString& condicao,
                                                std::vector<std::pair<QString, QVariant>> parametros) const {
    DefinicaoRelatorio d;
    d.titulo = titulo;
    // Every criterion is a bound value.
    QString onde = QStringLiteral("(data >= :vData1 AND data <= :vData2)");
    // With a condition "x = :p" and one account chosen, the result is ((conta = :vConta) AND (x =
    // :p AND (data >= :vData1 AND data <= :vData2))).
    if (!condicao.isEmpty()) onde = QStringLiteral("(%1 AND %2)").arg(condicao, onde);
    if (!TodasAsContas()) {
        onde = QStringLiteral("((conta = :vConta) AND %1)").arg(onde);
        parametros.emplace_back(QStringLiteral("vConta"), ContaEscolhida());
    }
    // The order must follow the groups, account first and then day; otherwise an account would be
    // headed several times.
    d.sql = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY conta,data").arg(tabela, onde);
    const std::vector<std::pair<QString, QVariant>> periodo = ParametrosPeriodo();
    parametros.insert(parametros.end(), periodo.begin(), periodo.end());
    d.parametros = parametros;
    d.selecao = {{QStringLiteral("Período"), TextoPeriodo()},
                 {QStringLiteral("Conta"), TodasAsContas() ? QStringLiteral("Todas") : Edit_Conta->text()}};
    d.filtroMoeda = false;
    const QString mascara = QStringLiteral("#,###,##0.00");
    if (historico) {
        ColunaRelatorio h = Coluna(QStringLiteral("Histórico"), QStringLiteral("HISTORIC"), {}, 0, 26, 50);
        // The column prints the description in place of the code it reads from the row.
        h.texto = TextoGuardado(QStringLiteral("HISTORIC"), QStringLiteral("ACADHIST.DB"),
                                QStringLiteral("DESCRICAO"));
        d.colunas = {
            Coluna(QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), {}, 0, 0, 24), h,
            Coluna(QStringLiteral("Valor"), QStringLiteral("VALOR"), mascara, 0, 78, 26, true),
            Coluna(QStringLiteral("Complemento Histórico"), QStringLiteral("COMP_HIS"), {}, 0, 110, 70)};
    } else {
        // Without the history column the value moves left from 78 to 40 and the complement from
        // 110 to 72.
        d.colunas = {
            Coluna(QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), {}, 0, 0, 24),
            Coluna(QStringLiteral("Valor"), QStringLiteral("VALOR"), mascara, 0, 40, 26, true),
            Coluna(QStringLiteral("Complemento Histórico"), QStringLiteral("COMP_HIS"), {}, 0, 72, 70)};
    }
    GrupoRelatorio conta = Grupo(QStringLiteral("CONTA"), QString(), QStringLiteral("Total da Conta"));
    // Made once and captured by the heading function, so an account whose heading prints again
    // takes its name from memory.
    auto nome = TextoGuardado(QStringLiteral("CONTA"), QStringLiteral("PLANOCTA.DB"), QStringLiteral("NOME"));
    conta.cabecalho = [nome](bde::Table& q) {
        return QStringLiteral("Conta: ") + q.FieldByName(QStringLiteral("CONTA")).AsString() +
               QStringLiteral(" - ") + nome(q);
    };
    d.grupos = {conta, Grupo(QStringLiteral("DATA"), QStringLiteral("Data: "), QString())};
    return d;
}

} // namespace reports
