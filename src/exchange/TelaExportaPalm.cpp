#include "TelaExportaPalm.h"

#include "TelaExportacao.h"

#include "core/Auto0000.h"
#include "core/Enviar.h"
#include "core/Registry.h"
#include "core/controls/Feedback.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "reports/TabelasTrabalho.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace exchange {

namespace {

using reports::TextoCampo;

// A field filled to its width and never cut: a longer value moves every later field.
QString esqPalm(const QString& valor, int largura) {
    return valor.leftJustified(largura, QLatin1Char(' '));
}
QString dirPalm(const QString& valor, int largura) {
    return valor.rightJustified(largura, QLatin1Char(' '));
}
QString numeroPalm(const bde::Table& t, const char* nome, const char* padrao, int largura) {
    return dirPalm(rtl::FormatFloat(QLatin1String(padrao), t.FieldByName(QLatin1String(nome)).AsFloat()),
                   largura);
}
QString dataPalm(const bde::Table& t, const char* nome) {
    const QDate d = t.FieldByName(QLatin1String(nome)).AsDate();
    return esqPalm(d.isValid() ? rtl::DateToStr(d) : QString(), 10);
}

// A register read whole into memory, by code: the lookups of every record of the file.
QHash<QString, QStringList> cadastro(const char* tabela, std::initializer_list<const char*> campos) {
    bde::Table t;
    t.SetTableName(QLatin1String(tabela));
    t.Open();
    QHash<QString, QStringList> r;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList v;
        for (const char* c : campos)
            v << TextoCampo(t, c);
        r.insert(TextoCampo(t, "CODIGO"), v);
    }
    return r;
}

// The meter as each record is done, and the window's messages each time it moves (user input waits).
void avancaPalm(core::TNeatoMeter* medidor, int feitos, int total) {
    const int antes = medidor->Completed();
    AvancaMedidor(medidor, feitos, total);
    if (medidor->Completed() != antes) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The seller pairs of the "Todos" run.
const QList<std::pair<const char*, const char*>> kPares = {
    {"000004", "000014"}, {"000007", "000017"}, {"000008", "000018"}};

} // namespace

TFExportaPalm::TFExportaPalm(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FExportaPalm"));
    SetCaption(QStringLiteral("Atualização Notebook"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    setMinimumWidth(400);
    auto vendedor = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(6);
        e->setFixedWidth(80);
        return e;
    };
    Vend1 = vendedor("Vend1");
    Vend2 = vendedor("Vend2");
    RadioGroup1 = new QGroupBox(QStringLiteral("Gerar Arquivos"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    Individual = new QRadioButton(QStringLiteral("Individual"), RadioGroup1);
    Individual->setObjectName(QStringLiteral("Individual"));
    Individual->setChecked(true);
    Todos = new QRadioButton(QStringLiteral("Todos"), RadioGroup1);
    Todos->setObjectName(QStringLiteral("Todos"));
    auto* radios = new QVBoxLayout(RadioGroup1);
    radios->addWidget(Individual);
    radios->addWidget(Todos);
    BitBtn1 = new QPushButton(QStringLiteral("Exportar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    NeatoMeter1 = CriaMedidor(this, "NeatoMeter1");
    NeatoMeter2 = CriaMedidor(this, "NeatoMeter2");
    NeatoMeter3 = CriaMedidor(this, "NeatoMeter3");

    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* codigos = new QVBoxLayout;
    codigos->addWidget(new QLabel(QStringLiteral("Código Vendedor"), this));
    auto* caixas = new QHBoxLayout;
    caixas->addWidget(Vend1);
    caixas->addWidget(Vend2);
    caixas->addStretch();
    codigos->addLayout(caixas);
    codigos->addStretch();
    topo->addLayout(codigos, 1);
    topo->addWidget(RadioGroup1);
    layout->addLayout(topo);
    layout->addWidget(new QLabel(QStringLiteral("Clientes"), this));
    layout->addWidget(NeatoMeter1);
    layout->addWidget(new QLabel(QStringLiteral("Produtos"), this));
    layout->addWidget(NeatoMeter2);
    layout->addWidget(new QLabel(QStringLiteral("Formas de Pagamento"), this));
    layout->addWidget(NeatoMeter3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    layout->addLayout(botoes);

    SetasMovemFoco(this, Vend1);
    SetasMovemFoco(this, Vend2);
    OnExit(Vend1, [this] { Vend1Exit(); });
    OnExit(Vend2, [this] { Vend2Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFExportaPalm::zeros(QLineEdit* vendedor) {
    vendedor->setText(vendedor->text().rightJustified(6, QLatin1Char('0')));
}

void TFExportaPalm::BitBtn1Click() {
    if (Individual->isChecked()) {
        // Leaving the empty box fills it with zeros: that is no seller given either.
        if (Vend1->text().isEmpty() || Vend1->text() == QLatin1String("000000")) {
            vcl::MessageDlg(QStringLiteral("Informe o Vendedor!"), vcl::mtWarning, vcl::mbOK);
            Vend1->setFocus();
            return;
        }
        bde::Table vendedores;
        vendedores.SetTableName(QStringLiteral("ACADVEND.DB"));
        vendedores.Open();
        if (!vendedores.Locate(QStringLiteral("CODIGO"), {Vend1->text()})) {
            vcl::MessageDlg(QStringLiteral("Vendedor Não Cadastrado!"), vcl::mtWarning, vcl::mbOK);
            Vend1->setFocus();
            return;
        }
        if (!geraArquivo()) return;
        if (vcl::MessageDlg(QStringLiteral("Transmitir Arquivo de Atualização ?"), vcl::mtConfirmation,
                            vcl::mbYesNo) == vcl::mrYes) {
            const win::StartResult r =
                core::EnviaArquivo(QStringLiteral("c:\\Sistema\\"),
                                   QStringLiteral("Dados") + Vend1->text() + QStringLiteral(".txt"));
            if (!r.ok) vcl::MessageDlg(r.message, vcl::mtWarning, vcl::mbOK);
        }
        Close();
        return;
    }
    win::StartResult anterior;
    bool enviando = true;
    for (const auto& [v1, v2] : kPares) {
        Vend1->setText(QLatin1String(v1));
        Vend2->setText(QLatin1String(v2));
        if (!geraArquivo()) return;
        if (!enviando) continue;
        // The sender reads the list after it starts: the next list waits for it to end.
        core::AguardaEnvio(anterior);
        anterior = core::EnviaArquivo(QStringLiteral("c:\\Sistema\\"),
                                      QStringLiteral("Dados") + Vend1->text() + QStringLiteral(".txt"));
        if (!anterior.ok) {
            // Said once; the data files of the other pairs are still written.
            vcl::MessageDlg(anterior.message, vcl::mtWarning, vcl::mbOK);
            enviando = false;
        }
    }
    Close();
}

TFExportaPalm::ArquivoDados& TFExportaPalm::ArquivoDados::operator<<(const QString& linha) {
    if (arquivo) arquivo->line(linha);
    return *this;
}

bool TFExportaPalm::geraArquivo() {
    const QString vendedor = Vend1->text();
    const QString nome = QStringLiteral("C:\\Sistema\\Dados") + vendedor + QStringLiteral(".txt");
    // The code becomes part of the file's name: none that leads elsewhere.
    if (vendedor.contains(QLatin1Char('\\')) || vendedor.contains(QLatin1Char('/')) ||
        vendedor.contains(QLatin1Char(':')) || vendedor.contains(QStringLiteral(".."))) {
        vcl::MessageDlg(QStringLiteral("Arquivo Não Gerado: ") + nome, vcl::mtWarning, vcl::mbOK);
        return false;
    }
    // The lines go to the file as they are made; it replaces the old one whole at the end.
    win::TextFileWriter arquivo(win::mapPath(nome));
    Exporta.arquivo = &arquivo;
    try {
        ExportaClientes();
        ExportaProdutos();
        ExportaFormas();
    } catch (...) {
        Exporta.arquivo = nullptr;
        throw;
    }
    Exporta.arquivo = nullptr;
    QString erro;
    if (arquivo.commit(&erro)) return true;
    vcl::MessageDlg(erro, vcl::mtError, vcl::mbOK);
    return false;
}

void TFExportaPalm::ExportaClientes() {
    const QHash<QString, QStringList> pracas = cadastro("ACADPRAC.DB", {"NOME"});
    const QHash<QString, QStringList> atividades = cadastro("ACADATIV.DB", {"DESCRICAO"});
    const QHash<QString, QStringList> formas = cadastro("ACADFPGT.DB", {"NOME"});
    const QHash<QString, QStringList> grupos = cadastro("ACADGPRD.DB", {"DESCRICAO"});

    // Cursors of their own, the sellers and the day bound: the main form's customer table is left as it was.
    bde::Query clientes;
    clientes.SetSQL(
        QStringLiteral("SELECT * FROM ACADCLIE WHERE VENDEDOR=:v1 OR VENDEDOR=:v2 ORDER BY NOME, CODIGO"));
    clientes.ParamByName(QStringLiteral("v1")).SetAsString(Vend1->text());
    clientes.ParamByName(QStringLiteral("v2"))
        .SetAsString(Vend2->text().isEmpty() ? Vend1->text() : Vend2->text());
    clientes.Open();
    bde::Query contas;
    contas.SetSQL(QStringLiteral(
        "SELECT * FROM CTARECEB WHERE COD_CLIENTE=:c AND VL_SALDO>0 ORDER BY CONTROLE, DOCUMENTO"));
    bde::Query vendas;
    vendas.SetSQL(
        QStringLiteral("SELECT * FROM VENDDEVO WHERE COD_CLIENTE=:c AND DT_EMISS>=:d ORDER BY CONTROLE"));
    const QDate desde = win::Clock::today().addDays(-180);
    bde::Query itens;
    itens.SetSQL(
        QStringLiteral("SELECT * FROM VENDITEM WHERE CONTROLE=:c ORDER BY SEQ_PRODUTO, COD_PRODUTO"));
    bde::Table produtos;
    produtos.SetTableName(QStringLiteral("ACADPROD.DB"));
    produtos.Open();

    // The towns of this run, in the order first met.
    QStringList cidades;
    QSet<QString> vistas;
    const int total = clientes.RecordCount();
    NeatoMeter1->SetCompleted(0);
    int feitos = 0;
    for (clientes.First(); !clientes.Eof(); clientes.Next()) {
        const QString codigo = TextoCampo(clientes, "CODIGO");
        const QString cgc = TextoCampo(clientes, "CGC");
        const bool comCgc = !cgc.isEmpty() && cgc.at(0) != QLatin1Char(' ');
        const QString avalista = TextoCampo(clientes, "AVALISTA");
        Exporta << QStringLiteral("CLI") + esqPalm(codigo, 6) + esqPalm(TextoCampo(clientes, "NOME"), 50) +
                       esqPalm(TextoCampo(clientes, "ENDERECO"), 50) +
                       esqPalm(TextoCampo(clientes, "BAIRRO"), 30) +
                       esqPalm(TextoCampo(clientes, "CIDADE"), 40) +
                       esqPalm(TextoCampo(clientes, "CEP"), 10) + esqPalm(TextoCampo(clientes, "UF"), 2) +
                       esqPalm(TextoCampo(clientes, "FONE"), 20) + esqPalm(TextoCampo(clientes, "FAX"), 20) +
                       esqPalm(TextoCampo(clientes, "CELULAR"), 20) +
                       esqPalm(TextoCampo(clientes, "EMAIL"), 40) +
                       esqPalm(comCgc ? cgc : TextoCampo(clientes, "CPF"), 20) +
                       esqPalm(TextoCampo(clientes, comCgc ? "INSCRICAO" : "CI"), 20) +
                       esqPalm(TextoCampo(clientes, "CONTATO"), 40) +
                       esqPalm(TextoCampo(clientes, "COMPLEMENTO"), 20) +
                       esqPalm(pracas.value(TextoCampo(clientes, "PRACA")).value(0), 40) +
                       esqPalm(atividades.value(TextoCampo(clientes, "TIPO_ATIV")).value(0), 40) +
                       esqPalm(TextoCampo(clientes, "REF_COML"), 40) +
                       esqPalm(TextoCampo(clientes, "REF_BANC"), 40) +
                       esqPalm(TextoCampo(clientes, "OBS_SPC"), 60) +
                       (avalista.isEmpty() ? QStringLiteral(" ") : avalista);

        contas.Close();
        contas.ParamByName(QStringLiteral("c")).SetAsString(codigo);
        contas.Open();
        for (contas.First(); !contas.Eof(); contas.Next())
            Exporta << QStringLiteral("CTA") + dirPalm(TextoCampo(contas, "CONTROLE"), 10) +
                           esqPalm(TextoCampo(contas, "NRO_NOTA"), 6) + esqPalm(codigo, 6) +
                           esqPalm(TextoCampo(contas, "DOCUMENTO"), 10) + dataPalm(contas, "DAT_NOTA") +
                           dataPalm(contas, "VENCTO") + numeroPalm(contas, "VALOR", "###0.00", 10) +
                           numeroPalm(contas, "VL_PAGTO", "###0.00", 10) +
                           numeroPalm(contas, "VL_SALDO", "###0.00", 10);

        vendas.Close();
        vendas.ParamByName(QStringLiteral("c")).SetAsString(codigo);
        vendas.ParamByName(QStringLiteral("d")).SetAsDateTime(QDateTime(desde, QTime(0, 0)));
        vendas.Open();
        for (vendas.First(); !vendas.Eof(); vendas.Next()) {
            const QString controle = TextoCampo(vendas, "CONTROLE");
            const QString emissao = dataPalm(vendas, "DT_EMISS");
            Exporta << QStringLiteral("VEN") + dirPalm(controle, 10) + esqPalm(codigo, 6) +
                           esqPalm(TextoCampo(vendas, "NRO_NOTA"), 6) + emissao +
                           esqPalm(formas.value(TextoCampo(vendas, "FPAGTO")).value(0), 40) +
                           numeroPalm(vendas, "VL_DESC", "###0.00", 10) +
                           numeroPalm(vendas, "TOT_NOTA", "###0.00", 10);
            itens.Close();
            itens.ParamByName(QStringLiteral("c"))
                .SetAsInteger(vendas.FieldByName(QStringLiteral("CONTROLE")).AsInteger());
            itens.Open();
            int n = 0;
            for (itens.First(); !itens.Eof(); itens.Next()) {
                const QString produto = TextoCampo(itens, "COD_PRODUTO");
                // The product by its key, on a cursor of its own.
                const bool achou = produtos.FindKey({produto});
                const QStringList campos{achou ? TextoCampo(produtos, "NOME") : QString(),
                                         achou ? TextoCampo(produtos, "GRUPO") : QString()};
                Exporta << QStringLiteral("ITE") + dirPalm(controle, 10) +
                               dirPalm(rtl::FormatFloat(QStringLiteral("###0"), ++n), 6) +
                               esqPalm(produto, 20) + esqPalm(campos.value(0), 40) +
                               numeroPalm(itens, "QUANTIDADE", "###0.000", 10) +
                               numeroPalm(itens, "VL_UNITARIO", "###0.00", 10) +
                               numeroPalm(itens, "VL_TOTAL", "###0.00", 10) +
                               numeroPalm(itens, "PERC_DESC", "###0.00", 10) +
                               numeroPalm(itens, "VL_DESC", "###0.00", 10) + emissao + esqPalm(codigo, 6) +
                               esqPalm(grupos.value(campos.value(1)).value(0), 40);
            }
        }
        const QString cidade = TextoCampo(clientes, "CIDADE");
        if (!vistas.contains(cidade)) {
            vistas.insert(cidade);
            cidades << cidade;
        }
        avancaPalm(NeatoMeter1, ++feitos, total);
    }
    for (const QString& cidade : cidades)
        Exporta << QStringLiteral("CID") + cidade;
}

void TFExportaPalm::ExportaProdutos() {
    const QHash<QString, QStringList> grupos = cadastro("ACADGPRD.DB", {"DESCRICAO"});
    const QHash<QString, QStringList> fornecedores = cadastro("ACADFORN.DB", {"NOME"});
    bde::Table produtos;
    produtos.SetTableName(QStringLiteral("ACADPROD.DB"));
    produtos.Open();
    produtos.SetIndexFieldNames(QStringLiteral("NOME"));
    QHash<QString, double> descontos;
    {
        bde::Table g;
        g.SetTableName(QStringLiteral("ACADGPRD.DB"));
        g.Open();
        for (g.First(); !g.Eof(); g.Next())
            descontos.insert(TextoCampo(g, "CODIGO"), g.FieldByName(QStringLiteral("DESCONTO")).AsFloat());
    }
    const int total = produtos.RecordCount();
    NeatoMeter2->SetCompleted(0);
    int feitos = 0;
    for (produtos.First(); !produtos.Eof(); produtos.Next()) {
        if (TextoCampo(produtos, "MESES_GRNT") != QLatin1String("I")) {
            const QString grupo = TextoCampo(produtos, "GRUPO");
            const auto desconto = descontos.constFind(grupo);
            Exporta << QStringLiteral("PRO") + esqPalm(TextoCampo(produtos, "CODIGO"), 20) +
                           esqPalm(TextoCampo(produtos, "NOME"), 60) +
                           esqPalm(TextoCampo(produtos, "REFERENCIA"), 40) +
                           esqPalm(grupos.value(grupo).value(0), 40) +
                           esqPalm(fornecedores.value(TextoCampo(produtos, "FORNECEDOR")).value(0), 40) +
                           dirPalm(desconto == descontos.constEnd()
                                       ? QStringLiteral("0,00")
                                       : rtl::FormatFloat(QStringLiteral("#####0.00"), *desconto),
                                   10) +
                           numeroPalm(produtos, "PRECO_VEND", "#####0.00", 10) +
                           numeroPalm(produtos, "PRECO_VEND2", "#####0.00", 10) +
                           numeroPalm(produtos, "PRECO_VEND3", "#####0.00", 10) +
                           numeroPalm(produtos, "SALDO_ATU", "#####0.000", 10) +
                           numeroPalm(produtos, "SALDO_ATU3", "#####0.000", 10);
        }
        avancaPalm(NeatoMeter2, ++feitos, total);
    }
}

void TFExportaPalm::ExportaFormas() {
    bde::Table formas;
    formas.SetTableName(QStringLiteral("ACADFPGT.DB"));
    formas.Open();
    formas.SetIndexFieldNames(QStringLiteral("NOME"));
    const int total = formas.RecordCount();
    NeatoMeter3->SetCompleted(0);
    int feitos = 0;
    for (formas.First(); !formas.Eof(); formas.Next()) {
        Exporta << QStringLiteral("FOR") + esqPalm(TextoCampo(formas, "CODIGO"), 6) +
                       esqPalm(TextoCampo(formas, "NOME"), 60);
        avancaPalm(NeatoMeter3, ++feitos, total);
    }
}

void RegistraExportaPalm() {
    core::RegisterForm(QStringLiteral("TFExportaPalm"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFExportaPalm(owner); });
}

} // namespace exchange
