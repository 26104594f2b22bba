#include "ImprimeNotaCarga.h"

#include "VendaCargas.h"

#include "core/controls/Feedback.h"
#include "counter/Balcao.h"
#include "notas/Auto0021Rotinas.h"
#include "notas/ImpressaoLayout.h"
#include "notas/ImpressoesRotinas.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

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
    bde::Table* Fonte(const QString& tabela) override {
        bde::Table* fonte = FontesNota::Fonte(tabela);
        if (fonte && tabela == QLatin1String("VENDAS") && m_cabecalho.Active() &&
            m_cabecalho.FieldByName(QStringLiteral("CONTROLE")).AsInteger() == m_controle)
            return &m_cabecalho;
        return fonte;
    }

private:
    bde::Table& m_cabecalho;
    int m_controle = 0;
};

QString valorAdicional(rtl::Currency valor) {
    return rtl::FormatFloat(QStringLiteral("###,##0.00"), valor.toDouble());
}

} // namespace

TTela_ImprNotaCargas::TTela_ImprNotaCargas(Tfvendascargas* tela) : vcl::TForm(tela), m_tela(tela) {
    setObjectName(QStringLiteral("Tela_ImprNotaCargas"));
    SetCaption(QStringLiteral("Impressão da Nota Fiscal"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);

    bde::Table& v = *tela->wwtbl_venddevol;
    QString numero;
    if (v.Active() && !v.IsEmpty()) {
        m_controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
        numero = v.FieldByName(QStringLiteral("NRO_NOTA")).AsString() + QLatin1Char('/') +
                 v.FieldByName(QStringLiteral("SER_NOTA")).AsString();
    }
    Label1 = new QLabel(QStringLiteral("Imprimir Nota Fiscal ") + numero, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    Label1->setFont(negrito);
    NeatoMeter1 = new core::TNeatoMeter(this);
    NeatoMeter1->setObjectName(QStringLiteral("NeatoMeter1"));
    NeatoMeter1->SetCompleted(0);
    NeatoMeter1->setFixedHeight(18);
    NeatoMeter1->setMinimumWidth(320);
    BitBtn1 = counter::BotaoDaTela(this, "BitBtn1", QStringLiteral("&OK"));
    BitBtn2 = counter::BotaoDaTela(this, "BitBtn2", QStringLiteral("&Cancela"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->setSpacing(10);
    l->addWidget(Label1);
    l->addWidget(NeatoMeter1);
    l->addLayout(botoes);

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
    const bool comeco = !ajuste->IsEmpty() && ajuste->FieldByName(QStringLiteral("DadosComeco")).AsBoolean();
    const bool adicionais =
        !ajuste->IsEmpty() && ajuste->FieldByName(QStringLiteral("Adicionais")).AsBoolean();

    notas::OpcoesLayout opcoes;
    opcoes.observ3EmDuasLinhas = !adicionais;
    opcoes.valorFaturaComRotulo = notas::vendadevol::versaoTrebuco();
    if (adicionais) {
        opcoes.avulsos = [this](notas::FontesLayout& fontes) { return DadosAdic(fontes); };
        opcoes.avulsosAntes = comeco;
    }
    opcoes.progresso = [this](int feitas, int total) {
        NeatoMeter1->SetCompleted(total > 0 ? feitas * 100 / total : 0);
        QCoreApplication::processEvents();
    };
    m_impressora = std::make_unique<notas::ImpressoraLayout>(std::move(opcoes));

    QString erro;
    // A layout the parameters name but NOTACAPA.DB lacks: said by name, and nothing prints.
    bool impresso =
        m_impressora->Abre(notas::LayoutDaNota(v.FieldByName(QStringLiteral("SER_NOTA")).AsString()), &erro);
    if (impresso) {
        try {
            FontesNotaCarga fontes(m_controle, v);
            m_impressora->Imprime(fontes);
            impresso = m_impressora->Envia(&erro);
        } catch (const bde::EDatabaseError& e) {
            erro = e.message();
            impresso = false;
        } catch (const notas::ErroLayout& e) {
            erro = e.mensagem();
            impresso = false;
        }
    }
    if (!impresso) vcl::MessageDlg(erro, vcl::mtWarning, vcl::mbOK);
    Close();
}

std::vector<notas::TextoAvulso> TTela_ImprNotaCargas::DadosAdic(notas::FontesLayout& fontes) const {
    std::vector<notas::TextoAvulso> textos;
    bde::Table* itens = fontes.Itens();
    if (!m_impressora || !itens || itens->IsEmpty()) return textos;
    const auto& linhas = m_impressora->Linhas();
    const auto posicao = [&linhas](const char* chave) -> const notas::LinhaLayout* {
        auto it = std::find_if(linhas.begin(), linhas.end(), [chave](const notas::LinhaLayout& l) {
            return l.chave == QLatin1String(chave);
        });
        return it == linhas.end() ? nullptr : &*it;
    };
    // A position row the layout lacks leaves its texts out.
    const auto poe = [&textos](const notas::LinhaLayout* l, const char* chave, double abaixo,
                               const QString& t) {
        if (l) textos.push_back({QLatin1String(chave), t, l->linha + abaixo, l->coluna, 8});
    };
    const double passo = notas::AlturaFonte(8) + 24;

    auto tributos = imp::tabela(QStringLiteral("APRDTRIB.DB"));
    std::vector<qint64> reducoes; // the distinct reduced bases printed, five at most remembered
    double abaixo = 0;
    rtl::Currency substituidas, isentas, diferidas;
    static const double taxas[] = {7, 12, 17, 25};
    rtl::Currency base[4], imposto[4];
    rtl::Currency baseOutras, impostoOutras; // rates the block has no line for
    const notas::LinhaLayout* z4 = posicao("9z4");
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const double reducao = imp::valor(*itens, "REDU_ICMS");
        const qint64 chave = rtl::Currency::fromDouble(reducao).tenThousandths();
        if (chave != 0 && std::find(reducoes.begin(), reducoes.end(), chave) == reducoes.end()) {
            poe(z4, "9z4", abaixo,
                QStringLiteral("ICMs Red.Base Calculo em ") +
                    rtl::FormatFloat(QStringLiteral("###,##0.00"), reducao) + QLatin1Char('%'));
            abaixo += passo;
            if (reducoes.size() < 5) reducoes.push_back(chave);
        }
        const rtl::Currency total = rtl::Currency::fromDouble(imp::valor(*itens, "VL_TOTAL"));
        const QString situacao = imp::campo(*itens, "COD_SITTRIB");
        if (imp::acha(*tributos, "COD_PROD", imp::campo(*itens, "COD_PRODUTO"))) {
            const QString tributo = imp::campo(*tributos, "TRIBUTO");
            if (tributo == QStringLiteral("Subst. Tributária") || situacao == QLatin1String("060"))
                substituidas += total;
            if (tributo == QLatin1String("Isento") || situacao == QLatin1String("040")) isentas += total;
        }
        if (situacao == QLatin1String("051")) diferidas += total;
        const double aliquota = imp::valor(*itens, "PERC_ICMS");
        const auto* taxa = std::find(std::begin(taxas), std::end(taxas), aliquota);
        rtl::Currency& somaBase = taxa != std::end(taxas) ? base[taxa - std::begin(taxas)] : baseOutras;
        rtl::Currency& somaImposto =
            taxa != std::end(taxas) ? imposto[taxa - std::begin(taxas)] : impostoOutras;
        if (aliquota != 0) {
            somaBase += rtl::Currency::fromDouble(imp::valor(*itens, "BASE_ICMS"));
            somaImposto += rtl::Currency::fromDouble(imp::valor(*itens, "VL_ICMS"));
        }
    }
    poe(posicao("9z1"), "9z1", 0,
        QStringLiteral("I: ") + valorAdicional(isentas) + QStringLiteral(" D: ") + valorAdicional(diferidas) +
            QStringLiteral(" S: ") + valorAdicional(substituidas));
    static const char* const rotulos[] = {"07%: ", "12%: ", "17%: ", "25%: "};
    for (int r = 0; r < 4; ++r)
        poe(posicao(r < 2 ? "9z2" : "9z3"), r < 2 ? "9z2" : "9z3", r % 2 ? 20 : 0,
            QLatin1String(rotulos[r]) + valorAdicional(base[r]) + QStringLiteral(" ICM: ") +
                valorAdicional(imposto[r]));
    // Every tax on paper: the other rates under the four of the block.
    if (!baseOutras.isZero() || !impostoOutras.isZero())
        poe(posicao("9z3"), "9z3", 40,
            QStringLiteral("Outras: ") + valorAdicional(baseOutras) + QStringLiteral(" ICM: ") +
                valorAdicional(impostoOutras));
    return textos;
}

} // namespace orders
