/*
 * Prints one nota through the layout printer, replacing some stored values on paper only. The
 * constructor takes the nota's control number, number and series from the owner screen, and
 * FormShow displays them. The OK button opens the nota's sources, works out the replacement
 * values, hands the options to a new printer, prints and closes. The printer gets its additional
 * data through a callback to DadosAdic, which reads m_impressora and m_totalProdutos, so both must
 * be set before printing starts.
 */
#include "Auto0121Quenor.h"

#include "notas/Auto0021.h"
#include "notas/ImpressoesRotinas.h"
#include "notas/TelaImpressaoLayout.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace editions {

namespace {

namespace imp = notas::impressoes;

QLabel* rotuloDoNumero(QWidget* pai, const char* nome, const QString& texto, const QFont& fonte) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setFont(fonte);
    return l;
}

} // namespace

// The derived prints copy these options and change them, so a value altered here reaches them all
// unless they set it again. No special-rate filter or test is set, which leaves the products total
// as stored.
OpcoesImprNota TTela_ImprNotaQuenor::opcoesQuenor() {
    OpcoesImprNota o;
    o.regras.reducaoIsenta = true;
    o.regras.situacaoIsenta = QStringLiteral("04");
    o.regras.situacaoDiferida = QStringLiteral("05");
    o.regras.situacaoSubstituida = QStringLiteral("06");
    o.codigoNoNome = true;
    return o;
}

TTela_ImprNotaQuenor::TTela_ImprNotaQuenor(QWidget* owner)
    : TTela_ImprNotaQuenor(owner, QStringLiteral("Tela_ImprNotaQuenor"), opcoesQuenor()) {}

TTela_ImprNotaQuenor::TTela_ImprNotaQuenor(QWidget* owner, const QString& nome, OpcoesImprNota opcoes)
    : vcl::TForm(owner), m_opcoes(std::move(opcoes)) {
    setObjectName(nome);
    // The nota the edition's screen stands on, posted with its number.
    if (auto* tela = qobject_cast<notas::TVenda_devol*>(owner)) {
        // These values are read once, so moving the screen to another nota afterwards does not
        // change what prints. With another kind of owner, or a closed or empty table, m_controle
        // stays 0.
        bde::Table& v = *tela->wwtbl_venddevol;
        if (v.Active() && !v.IsEmpty()) {
            m_controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
            m_numero = v.FieldByName(QStringLiteral("NRO_NOTA")).AsString();
            m_serie = v.FieldByName(QStringLiteral("SER_NOTA")).AsString();
        }
    }

    const QFont negrito = notas::FonteDoNumero(*this);
    Label1 = rotuloDoNumero(this, "Label1", QStringLiteral("Imprimir Nota Fiscal "), negrito);
    // Number and series hold sample texts until FormShow fills them.
    lbl_nota = rotuloDoNumero(this, "lbl_nota", QStringLiteral("999999"), negrito);
    Label4 = rotuloDoNumero(this, "Label4", QStringLiteral("/"), negrito);
    lbl_serie = rotuloDoNumero(this, "lbl_serie", QStringLiteral("MMM"), negrito);
    auto* numero = new QHBoxLayout;
    numero->setSpacing(2);
    for (QLabel* l : {Label1, lbl_nota, Label4, lbl_serie})
        numero->addWidget(l);
    numero->addStretch();
    const notas::CorpoImpressao corpo = notas::MontaTelaImpressao(*this, numero);
    NeatoMeter1 = corpo.NeatoMeter1;
    BitBtn1 = corpo.BitBtn1;
    BitBtn2 = corpo.BitBtn2;
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TTela_ImprNotaQuenor::~TTela_ImprNotaQuenor() = default;

void TTela_ImprNotaQuenor::FormShow() {
    lbl_nota->setText(m_numero);
    lbl_serie->setText(m_serie);
}

void TTela_ImprNotaQuenor::BitBtn2Click() {
    Close();
}

double TTela_ImprNotaQuenor::totalDosProdutos(notas::FontesLayout& fontes) const {
    bde::Table* vendas = fontes.Fonte(QStringLiteral("VENDAS"));
    bde::Table* itens = fontes.Itens();
    if (!vendas) return 0;
    rtl::Currency total = rtl::Currency::fromDouble(imp::valor(*vendas, "TOT_PROD"));
    if (itens)
        for (itens->First(); !itens->Eof(); itens->Next())
            if (m_opcoes.especial(imp::valor(*itens, "PERC_ICMS")))
                total -= rtl::Currency::fromDouble(imp::valor(*itens, "VL_TOTAL"));
    return total.toDouble();
}

void TTela_ImprNotaQuenor::BitBtn1Click() {
    // Zero means that the constructor found no nota, so there is nothing to print.
    if (m_controle == 0) {
        Close();
        return;
    }
    auto ajuste = imp::tabela(QStringLiteral("AjusteSist.db"));
    notas::FontesNota fontes(m_controle, QStringLiteral("CONTROLE;COD_PRODUTO"));

    notas::OpcoesLayout opcoes;
    opcoes.corridaVaziaSemProduto = true;
    opcoes.serieAntesDaCorrida = true;
    opcoes.filtroItensBloco4 = m_opcoes.filtroEspecial;
    opcoes.filtroOutrosItens = m_opcoes.filtroOutros;
    opcoes.segundaLinha = m_opcoes.segundaLinha;
    // The callback captures the form, not the printer, because the printer is created only after
    // these options are complete; DadosAdic looks it up when called.
    opcoes.avulsos = [this](notas::FontesLayout& f, double tmfonte) { return DadosAdic(f, tmfonte); };
    opcoes.avulsosAntes =
        !ajuste->IsEmpty() && ajuste->FieldByName(QStringLiteral("DadosComeco")).AsBoolean();

    // What prints in place of the stored fields, which stay as the nota was recorded.
    m_totalProdutos.reset();
    // Done before printing because both the TOT_PROD replacement and DadosAdic use it. Without a
    // special rate or a nota found it stays empty, and the stored total prints.
    if (m_opcoes.especial && fontes.Encontrada()) m_totalProdutos = totalDosProdutos(fontes);
    QString nome;
    if (bde::Table* v = fontes.Fonte(QStringLiteral("VENDAS")); v && m_opcoes.codigoNoNome)
        nome = (imp::campo(*v, "COD_CLIENTE") + QLatin1Char('-') + imp::campo(*v, "NOME_CLI")).left(50);
    // The lambda lives on inside the printer after this method returns, so it holds its own copy
    // of the name. An empty result means no replacement; only TOT_PROD and NOME_CLI of VENDAS can
    // get one.
    opcoes.valorDoCampo = [this, nome](const QString& tabela,
                                       const QString& campo) -> std::optional<QVariant> {
        if (tabela != QLatin1String("VENDAS")) return std::nullopt;
        if (campo == QLatin1String("TOT_PROD") && m_totalProdutos) return *m_totalProdutos;
        if (campo == QLatin1String("NOME_CLI") && m_opcoes.codigoNoNome) return nome;
        return std::nullopt;
    };
    opcoes.progresso = notas::ProgressoNoMedidor(NeatoMeter1);
    // The options are moved away here, so they must be complete by this line. The printer is a
    // member so that DadosAdic can reach it and Impressao can still return it after printing.
    m_impressora = std::make_unique<notas::ImpressoraLayout>(std::move(opcoes));

    QString erro;
    // A failure shows its reason, and the form closes either way.
    if (!notas::ImprimeComLayout(*m_impressora, fontes, &erro))
        vcl::MessageDlg(erro, vcl::mtWarning, vcl::mbOK);
    Close();
}

std::vector<notas::TextoAvulso> TTela_ImprNotaQuenor::DadosAdic(notas::FontesLayout& fontes,
                                                                double tmfonte) const {
    // Without a printer there are no laid-out lines to work from, so the result is empty.
    if (!m_impressora) return {};
    notas::RegrasDadosAdic regras = m_opcoes.regras;
    // The discount's share is measured against the total that prints, not the stored TOT_PROD. The
    // rules are a local copy because m_opcoes is const and the total belongs to this one print.
    if (m_opcoes.descontoNasBases) regras.descontoSobre = m_totalProdutos;
    return notas::DadosAdic(m_impressora->Linhas(), fontes, regras, tmfonte);
}

} // namespace editions
