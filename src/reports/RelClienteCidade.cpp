/*
 * Prints customers grouped by town, with a count after each group, filtered by customer, seller,
 * activity type and town. BBtn_gerarClick turns the filled edits into a parameterised query, opens
 * it and sizes the progress bar; ClientesporCidade then walks that open query and writes the rows.
 * The two share wwQ_Clientes, and the grouping depends on its ORDER BY starting with CIDADE.
 * FormActivate and entering the first customer edit both put the ranges back to their starting
 * values.
 */
#include "RelClienteCidade.h"

#include "ImpressoraTexto.h"
#include "RelEstatisticas.h"
#include "RelVendas.h"
#include "TabelasTrabalho.h"

#include "core/controls/Feedback.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace reports {

TRelCliCid::TRelCliCid(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("RelCliCid"));
    SetCaption(QStringLiteral("Relatório de Clientes por Cidades"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    auto* layout = new QVBoxLayout(this);
    // The edit pointers come by reference, so each call fills the members themselves, which the
    // handlers below read later.
    auto par = [&](const QString& rotulo, QLineEdit*& i, const char* nomeI, QLineEdit*& f,
                   const char* nomeF) {
        i = EditSeis(this, nomeI);
        f = EditSeis(this, nomeF);
        layout->addLayout(LinhaFaixa(this, rotulo, i, f));
    };
    par(QStringLiteral("Cliente"), Edit_CodigoI, "Edit_CodigoI", Edit_CodigoF, "Edit_CodigoF");
    par(QStringLiteral("Vendedor"), Edit_VendI, "Edit_VendI", Edit_VendF, "Edit_VendF");
    par(QStringLiteral("Tipo Ativ."), Edit_TipoI, "Edit_TipoI", Edit_TipoF, "Edit_TipoF");
    auto* cidade = new QHBoxLayout;
    cidade->addWidget(new QLabel(QStringLiteral("Cidade"), this));
    Edit_CidadeI = new QLineEdit(this);
    Edit_CidadeI->setObjectName(QStringLiteral("Edit_CidadeI"));
    cidade->addWidget(Edit_CidadeI, 1);
    layout->addLayout(cidade);
    Progresso = new core::TNeatoMeter(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->SetTotal(1);
    Progresso->SetCompleted(0);
    Progresso->setMinimumHeight(18);
    layout->addWidget(Progresso);
    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, nullptr, [this] { BBtn_gerarClick(); });

    // Entering the first customer edit puts every range back to the whole register.
    OnEnter(Edit_CodigoI, [this] { reiniciaFaixas(); });
    ZerosAoSair(*this, Edit_CodigoI);
    ZerosAoSair(*this, Edit_CodigoF);
    wwQ_Clientes = new bde::Query(this);
    TabelasCabecalho(this, wwtbl_parametros, Table1, PrintFast1);
}

TRelCliCid::~TRelCliCid() = default;

// The reset is called directly as well as on entering the edit, because setFocus raises no new
// focus event when the edit already has the focus.
void TRelCliCid::FormActivate() {
    Edit_CodigoI->setFocus();
    reiniciaFaixas();
}

// The town edit is left alone, so a town typed earlier still filters the next print after a reset.
void TRelCliCid::reiniciaFaixas() {
    Edit_CodigoI->setText(QStringLiteral("000001"));
    Edit_CodigoF->setText(QStringLiteral("999999"));
    // Seller and activity type start empty, which takes every customer: a customer without a seller or a
    // type (every customer of a new shop has no type) would fall outside "000001" to "999999".
    for (QLineEdit* e : {Edit_VendI, Edit_VendF, Edit_TipoI, Edit_TipoF})
        e->clear();
}

void TRelCliCid::BBtn_gerarClick() {
    SemFalhaSolta([this] {
        // Each edit that holds text bounds its field, as a bound value: the listed combinations keep the
        // conditions they always had, and a pair with one edit filled, or the type pair alone, applies
        // just what was filled instead of reading whatever the table held before.
        QStringList condicoes;
        QVariantList valores;
        auto limite = [&](const char* campo, const char* op, QLineEdit* e) {
            if (e->text().isEmpty()) return;
            // The placeholder takes its number from the values collected so far, so the value must
            // be appended after this line. With only Edit_VendI filled besides the customer range,
            // the result is VENDEDOR >= :p0 AND CODIGO >= :p1 AND CODIGO <= :p2.
            condicoes << QStringLiteral("%1 %2 :p%3")
                             .arg(QLatin1String(campo), QLatin1String(op))
                             .arg(valores.size());
            valores << e->text();
        };
        limite("VENDEDOR", ">=", Edit_VendI);
        limite("VENDEDOR", "<=", Edit_VendF);
        limite("CODIGO", ">=", Edit_CodigoI);
        limite("CODIGO", "<=", Edit_CodigoF);
        limite("TIPO_ATIV", ">=", Edit_TipoI);
        limite("TIPO_ATIV", "<=", Edit_TipoF);
        limite("CIDADE", "=", Edit_CidadeI);
        bde::Query& q = *wwQ_Clientes;
        q.Close();
        q.SetSQL(QStringLiteral("SELECT * FROM ACADCLIE") +
                 (condicoes.isEmpty() ? QString()
                                      : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "))) +
                 QStringLiteral(" ORDER BY CIDADE, NOME"));
        // Binds by the same index that named the placeholder, so skipped edits leave no gaps in
        // the numbering.
        for (int i = 0; i < valores.size(); ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i)).SetAsString(valores[i].toString());
        q.Open();
        // An empty result still gets a total of 1, so the bar never has a total of zero.
        Progresso->SetTotal(std::max(1, q.RecordCount()));
        Progresso->SetCompleted(0);
        ClientesporCidade();
    });
}

// Expects wwQ_Clientes to be open and sorted by town, as BBtn_gerarClick leaves it. The rows are
// read once, from first to last.
void TRelCliCid::ClientesporCidade() {
    bde::Query& q = *wwQ_Clientes;
    // This one flag picks both the last heading and the last value of each row, so the two must
    // change together: e-mail, or the seller's name looked up in ACADVEND.
    const bool email = PerfilEmailClientes(RazaoSocial(wwtbl_parametros));
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("RELACAO DE CLIENTES POR CIDADE");
    cab.ColHeader1 =
        email ? QStringLiteral("CODIGO,0;EMPRESA,9;CIDADE,52;TELEFONE,75;CONTATO,95;E-MAIL,114")
              : QStringLiteral("CODIGO,0;EMPRESA,9;CIDADE,52;TELEFONE,75;CONTATO,95;REPRESENTANTE,114");
    cab.ColHeader2 = QStringLiteral("ENDEREÇO,9;BAIRRO,52;CEP,75;INSCRIÇÃO ESTADUAL,95;CNPJ,114");
    SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
    // Leaving here needs no reset of the bar, which the caller has just set to 0.
    if (!s.Inicia(cab, 137)) return;
    RelatorioIniciado iniciado(*PrintFast1);
    LeitorCadastro vendedor(QStringLiteral("ACADVEND"), QStringLiteral("NOME"));
    auto total = [&s](int n) {
        s.Texto(QStringLiteral("Total de Clientes: ") + QString::number(n), 0, true);
    };
    int naCidade = 0, lidos = 0;
    q.First();
    while (!q.Eof()) {
        const QString cidade = TextoCampo(q, "CIDADE");
        const QString ultima =
            email ? TextoCampo(q, "EMAIL").left(15) : vendedor(TextoCampo(q, "VENDEDOR")).left(15);
        LinhasCliente(s, q, ultima, false);
        ++naCidade;
        // The bar runs one row behind: the first row leaves it at 0, the second sets 1, the third
        // sets 2.
        if (lidos++ > 0) Progresso->SetCompleted(lidos - 1);
        q.Next();
        // Compares the row just printed with the next one, which is why the town is copied before
        // Next. For towns A, A, B the second pass prints a total of 2 and restarts the count; at
        // the end of the data this test is skipped and the total after the loop closes B with 1.
        if (!q.Eof() && TextoCampo(q, "CIDADE") != cidade) {
            total(naCidade);
            s.Branca();
            naCidade = 0;
        }
    }
    // Closes the last town. With no rows at all it prints a total of 0 under the headings.
    total(naCidade);
    iniciado.Feito();
    // This report ends on the condensed code again, as it always has.
    s.Fecha(CodigoTexto::Comprimido);
    Progresso->SetCompleted(0);
    vcl::ProcessMessages();
}

} // namespace reports
