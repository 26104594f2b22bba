/*
 * Saves the price list by operating a hidden product listings' screen as a user would. The
 * constructor creates that screen and fixes its code ranges; the button copies the chosen order
 * into it, and RelListaPreco then runs its own generate handler and saves the text its printer
 * component holds. The list's content therefore follows the listings' screen, and changes made
 * there reach this export too.
 */
#include "Exporta_ListaPreco.h"

#include "reports/Auts0334.h"
#include "reports/ImpressoraTexto.h"
#include "reports/TabelasTrabalho.h"

#include "core/Auto0000.h"
#include "platform/bde/Table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace exchange {

namespace {
const QString kLista = QStringLiteral("C:\\Sistema\\Lista.Txt");
}

TExportacaoListaPrecos::TExportacaoListaPrecos(QWidget* owner)
    : TTelaExportacao(owner, QStringLiteral("Lista de Preços"), QStringLiteral("&Sair")) {
    setObjectName(QStringLiteral("ExportacaoListaPrecos"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Ordem"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    linha->addWidget(ComboBox1);
    linha->addStretch();
    Corpo()->addLayout(linha);
    Selecao = new reports::TSelR_produtos(this);
    Selecao->hide();
    // The export's list: the stock as SALDO_ATU, and a group missing from the register headed blank.
    Selecao->SoSaldoAtual = true;
    Selecao->GrupoDoCadastro = true;
    // Comes last because FormCreate uses both the order box and the hidden screen's edits.
    FormCreate();
}

void TExportacaoListaPrecos::FormCreate() {
    ComboBox1->setCurrentIndex(0);
    // Both ranges run from 000001 to 999999, so a code outside them, such as 000000, is not
    // covered.
    for (auto [inicial, final_] : {std::pair{Selecao->Edit_grupoI, Selecao->Edit_GrupoF},
                                   std::pair{Selecao->Edit_FornI, Selecao->Edit_FornF}}) {
        inicial->setText(QStringLiteral("000001"));
        final_->setText(QStringLiteral("999999"));
    }
}

void TExportacaoListaPrecos::FormActivate() {
    // The main data module may not exist yet and its table may be closed; Refresh is called only
    // on an open table.
    bde::Table* trib = core::T_Inicial ? core::T_Inicial->tbl_prdtrib : nullptr;
    if (trib && trib->Active()) trib->Refresh();
    Status(QString());
}

void TExportacaoListaPrecos::hideEvent(QHideEvent* e) {
    Status(QString());
    TTelaExportacao::hideEvent(e);
}

void TExportacaoListaPrecos::BBtn_gerarClick() {
    BBtn_gerar->setEnabled(false);
    Status(QStringLiteral("Gerando Arquivo..."));
    // The price list of the listings' screen, as text, with the order chosen here.
    Selecao->RadioGroup1->SetItemIndex(0);
    Selecao->RadioGroup2->SetItemIndex(0);
    // The index is passed on as it is, so the entries here must keep the order of the listings'
    // box: 0 for the code, 1 for the name.
    Selecao->ComboBox1->setCurrentIndex(ComboBox1->currentIndex());
    Selecao->ComboBox2->setCurrentIndex(0); // "Por Grupo"
    RelListaPreco();
}

void TExportacaoListaPrecos::RelListaPreco() {
    // Export mode has to be set before the handler below runs the report.
    Selecao->PrintFast1->SetExporta(QStringLiteral("EXPORTA"));
    reports::SemFalhaSolta([this] {
        Selecao->BBtn_gerarClick();
        // A refused save is reported, and the screen still closes afterwards.
        if (!Selecao->PrintFast1->Exporta(kLista)) NaoGerado(kLista);
    });
    Status(QString());
    Close();
}

} // namespace exchange
