/*
 * A small form that prints the nota the load screen stands on when the form is created. The
 * constructor takes the control number from the screen's table; the print button then builds the
 * layout options, creates the layout printer and prints through FontesNotaCarga, which can serve
 * the header from the screen's own cursor. The additional texts come from a callback to DadosAdic,
 * which reads m_impressora, so that member has to be set before printing starts.
 */
#include "ImprimeNotaCarga.h"

#include "VendaCargas.h"

#include "notas/Auto0021Rotinas.h"
#include "notas/ImpressaoLayout.h"
#include "notas/ImpressoesRotinas.h"
#include "notas/TelaImpressaoLayout.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orders {

namespace {

namespace imp = notas::impressoes;

// The nota's sources, with its header read from the load screen itself while it stands on the nota, so
// that what the screen has just put into it (an observation, the volumes) prints as shown.
class FontesNotaCarga : public notas::FontesNota {
public:
    FontesNotaCarga(int controle, bde::Table& cabecalho) : FontesNota(controle), m_cabecalho(cabecalho) {
        m_controle = controle;
    }
    // The base class is asked first, so a table it does not provide stays null. The screen's
    // cursor replaces VENDAS while it is open and on the same CONTROLE; if the form was opened on
    // 120 and the screen has moved to 121, the base's own source is used.
    bde::Table* Fonte(const QString& tabela) override {
        bde::Table* fonte = FontesNota::Fonte(tabela);
        if (fonte && tabela == QLatin1String("VENDAS") && m_cabecalho.Active() &&
            m_cabecalho.FieldByName(QStringLiteral("CONTROLE")).AsInteger() == m_controle)
            return &m_cabecalho;
        return fonte;
    }

private:
    // Borrowed from the load screen, and must stay alive as long as this object.
    bde::Table& m_cabecalho;
    int m_controle = 0;
};

} // namespace

TTela_ImprNotaCargas::TTela_ImprNotaCargas(Tfvendascargas* tela) : vcl::TForm(tela), m_tela(tela) {
    setObjectName(QStringLiteral("Tela_ImprNotaCargas"));
    bde::Table& v = *tela->wwtbl_venddevol;
    QString numero;
    if (v.Active() && !v.IsEmpty()) {
        m_controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
        numero = v.FieldByName(QStringLiteral("NRO_NOTA")).AsString() + QLatin1Char('/') +
                 v.FieldByName(QStringLiteral("SER_NOTA")).AsString();
    }
    Label1 = new QLabel(QStringLiteral("Imprimir Nota Fiscal ") + numero, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(notas::FonteDoNumero(*this));
    auto* linha = new QHBoxLayout;
    linha->addWidget(Label1);
    const notas::CorpoImpressao corpo = notas::MontaTelaImpressao(*this, linha);
    NeatoMeter1 = corpo.NeatoMeter1;
    BitBtn1 = corpo.BitBtn1;
    BitBtn2 = corpo.BitBtn2;
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TTela_ImprNotaCargas::~TTela_ImprNotaCargas() = default;

void TTela_ImprNotaCargas::BitBtn2Click() {
    Close();
}

void TTela_ImprNotaCargas::BitBtn1Click() {
    bde::Table& v = *m_tela->wwtbl_venddevol;
    if (m_controle == 0) {
        Close();
        return;
    }
    auto ajuste = imp::tabela(QStringLiteral("AjusteSist.db"));
    // An empty adjustments table counts as both options off.
    const bool comeco = !ajuste->IsEmpty() && ajuste->FieldByName(QStringLiteral("DadosComeco")).AsBoolean();
    const bool adicionais =
        !ajuste->IsEmpty() && ajuste->FieldByName(QStringLiteral("Adicionais")).AsBoolean();

    notas::OpcoesLayout opcoes;
    // Either the OBSERV3 second line or the DadosAdic texts are set up, never both.
    if (!adicionais) opcoes.segundaLinha = notas::OpcoesLayout::SegundaLinha{QStringLiteral("OBSERV3"), 20};
    opcoes.valorFaturaComRotulo = notas::vendadevol::versaoTrebuco();
    if (adicionais) {
        opcoes.avulsos = [this](notas::FontesLayout& fontes, double) { return DadosAdic(fontes); };
        opcoes.avulsosAntes = comeco;
    }
    opcoes.progresso = notas::ProgressoNoMedidor(NeatoMeter1);
    // Kept in the member because the avulsos callback reads its lines; opcoes has been moved from
    // and must not be used after this.
    m_impressora = std::make_unique<notas::ImpressoraLayout>(std::move(opcoes));

    QString erro;
    // A layout the parameters name but NOTACAPA.DB lacks: said by name, and nothing prints.
    FontesNotaCarga fontes(m_controle, v);
    if (!notas::ImprimeComLayout(*m_impressora, fontes, &erro))
        vcl::MessageDlg(erro, vcl::mtWarning, vcl::mbOK);
    // Closes after a failed print as well, so another try means opening the form again.
    Close();
}

std::vector<notas::TextoAvulso> TTela_ImprNotaCargas::DadosAdic(notas::FontesLayout& fontes) const {
    // The lines come from the printer, so until one has been created the result is empty.
    if (!m_impressora) return {};
    notas::RegrasDadosAdic regras;
    regras.situacaoIsenta = QStringLiteral("040");
    regras.situacaoDiferida = QStringLiteral("051");
    regras.situacaoSubstituida = QStringLiteral("060");
    regras.situacaoComTributo = true;
    regras.pelaTributacao = true;
    regras.outrasAliquotas = true;
    return notas::DadosAdic(m_impressora->Linhas(), fontes, regras, 8);
}

} // namespace orders
