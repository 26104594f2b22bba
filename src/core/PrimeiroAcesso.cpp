#include "PrimeiroAcesso.h"

#include "Auto0000.h"
#include "Auto0015.h"
#include "CampoSenha.h"
#include "Programa.h"
#include "Senhas.h"
#include "SharedTables.h"
#include "ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/ecf/Portas.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <iterator>

namespace core {

const QList<SequenciaInicial>& SequenciasIniciais() {
    // One per register screen that numbers its new rows, plus the documents' control numbers.
    static const QList<SequenciaInicial> lista = {
        {QStringLiteral("BCO"), QStringLiteral("Bancos")},              // Bancos
        {QStringLiteral("CLI"), QStringLiteral("Clientes")},            // Clientes, customer lookups
        {QStringLiteral("FOR"), QStringLiteral("Fornecedores")},        // Fornecedores
        {QStringLiteral("FPG"), QStringLiteral("Formas de Pagamento")}, // Forma de Pagamento
        {QStringLiteral("GPR"), QStringLiteral("Grupo de Produtos")},   // Grupo de Produtos
        {QStringLiteral("HIS"), QStringLiteral("Históricos")},          // Históricos
        {QStringLiteral("LOC"), QStringLiteral("Locais")},              // Locais (patrimonial ledger)
        {QStringLiteral("OBS"), QStringLiteral("Observações")},         // Observações
        {QStringLiteral("OPB"), QStringLiteral("Operações Bancárias")}, // Operações / Bancos
        {QStringLiteral("PAD"), QStringLiteral("Padronizados")},        // Padronizados
        {QStringLiteral("PED"), QStringLiteral("Pedidos")},             // order screens
        {QStringLiteral("PRA"), QStringLiteral("Praça de Clientes")},   // Praça de Clientes
        {QStringLiteral("PRD"), QStringLiteral("Produtos")},            // Produtos (sequential coding)
        {QStringLiteral("TBP"), QStringLiteral("Tabelas de Preços")},   // Tabelas de Preços
        {QStringLiteral("TPM"), QStringLiteral("Tipos de Moedas")},     // Tipos de Moedas
        {QStringLiteral("TPV"), QStringLiteral("Tipos de Atividades")}, // Tipos de Atividades
        {QStringLiteral("TRA"), QStringLiteral("Transportadores")},     // Transportador
        {QStringLiteral("VEN"), QStringLiteral("Vendedores")},          // Vendedores
        {QStringLiteral("CTR"), QStringLiteral("Controle")},            // sales, notas, titles, movements
    };
    return lista;
}

const QList<ModuloInicial>& ModulosIniciais() {
    // Every code a menu command, button or screen checks before it lets the user in. Level 1 opens them
    // to everybody; the parameters and users screen starts at the first user's level, so that only that
    // user creates the others until the shop sets its own levels.
    static const QList<ModuloInicial> lista = {
        // Movimentação
        {QStringLiteral("BEMAVEND"), QStringLiteral("Venda Balcão - Cupom Fiscal"), 1},
        {QStringLiteral("AUTO0011"), QStringLiteral("Compras"), 1},
        {QStringLiteral("AUTO0021"), QStringLiteral("Vendas/Devoluções"), 1},
        {QStringLiteral("AUTO0021Lirna"), QStringLiteral("Pedidos de Venda"), 1},
        {QStringLiteral("AUTO0121"), QStringLiteral("Impressão de Nota Fiscal"), 1},
        {QStringLiteral("AUTO0121Lirna"), QStringLiteral("Impressão de Nota - Lirna"), 1},
        {QStringLiteral("AUTO0041"), QStringLiteral("Pedidos/Ordem Serviço"), 1},
        {QStringLiteral("AJUSTEST"), QStringLiteral("Ajuste Estoque"), 1},
        {QStringLiteral("FECHMANI"), QStringLiteral("Fechamento Vendas Fora Estab."), 1},
        // Financeiro
        {QStringLiteral("AUTO0012"), QStringLiteral("Contas a Pagar"), 1},
        {QStringLiteral("AUTO0022"), QStringLiteral("Contas a Receber"), 1},
        {QStringLiteral("AUTO0032"), QStringLiteral("Movimento Bancário"), 1},
        // Cadastros
        {QStringLiteral("AUTO0013"), QStringLiteral("Clientes"), 1},
        {QStringLiteral("AUTO0023"), QStringLiteral("Fornecedores/Funcionários"), 1},
        {QStringLiteral("AUTO0033"), QStringLiteral("Produtos"), 1},
        {QStringLiteral("CPSLDATU"), QStringLiteral("Produtos - Estoque Loja"), 1},
        {QStringLiteral("AUTO0043"), QStringLiteral("Vendedores"), 1},
        {QStringLiteral("AUTO0053"), QStringLiteral("Transportador/Complementos"), 1},
        {QStringLiteral("AUTO0073"), QStringLiteral("Conta Corrente"), 1},
        {QStringLiteral("AUTO0083"), QStringLiteral("Tabelas de Preços"), 1},
        {QStringLiteral("REAJPREC"), QStringLiteral("Reajuste de Preços"), 1},
        {QStringLiteral("AUTO0163"), QStringLiteral("Grupo de Produtos"), 1},
        {QStringLiteral("AUTO0263"), QStringLiteral("Praça de Clientes"), 1},
        {QStringLiteral("AUTO0363"), QStringLiteral("Códigos Fiscais"), 1},
        {QStringLiteral("AUTO0463"), QStringLiteral("Situação Tributária"), 1},
        {QStringLiteral("AUTO0563"), QStringLiteral("Forma de Pagamento"), 1},
        {QStringLiteral("AUTO0663"), QStringLiteral("Históricos"), 1},
        {QStringLiteral("AUTO0763"), QStringLiteral("Observações"), 1},
        {QStringLiteral("AUTO0863"), QStringLiteral("Bancos"), 1},
        {QStringLiteral("AUTO0963"), QStringLiteral("Operações / Bancos"), 1},
        {QStringLiteral("AUS10634"), QStringLiteral("Padronizados"), 1},
        {QStringLiteral("AUTO1263"), QStringLiteral("Tipos de Moedas"), 1},
        {QStringLiteral("AUTO1363"), QStringLiteral("Plano de Contas"), 1},
        {QStringLiteral("AUTO1463"), QStringLiteral("Tipos de Atividades"), 1},
        // Relatórios
        {QStringLiteral("IMPRBLOQ"), QStringLiteral("Bloquetos/Duplicatas"), 1},
        {QStringLiteral("AUTS0124"), QStringLiteral("Rel. Contas a Pagar"), 1},
        {QStringLiteral("AUTS0224"), QStringLiteral("Rel. Contas a Receber"), 1},
        {QStringLiteral("AUTS0324"), QStringLiteral("Rel. Movimento Bancário"), 1},
        {QStringLiteral("AUTS0424"), QStringLiteral("Rel. Movimento de Caixa"), 1},
        {QStringLiteral("AUTS0134"), QStringLiteral("Rel. Clientes"), 1},
        {QStringLiteral("AUTS0234"), QStringLiteral("Rel. Fornecedores"), 1},
        {QStringLiteral("AUTS0334"), QStringLiteral("Rel. Produtos"), 1},
        {QStringLiteral("AUTS0434"), QStringLiteral("Rel. Vendedores"), 1},
        {QStringLiteral("AUTS0534"), QStringLiteral("Rel. Transportador"), 1},
        {QStringLiteral("AUTS0734"), QStringLiteral("Rel. Conta Corrente"), 1},
        {QStringLiteral("AUTS0834"), QStringLiteral("Rel. Tabelas de Preços"), 1},
        {QStringLiteral("AUTS1114"), QStringLiteral("Rel. Compras Por Produto"), 1},
        {QStringLiteral("AUTS2114"), QStringLiteral("Rel. Compras por Fornecedor"), 1},
        {QStringLiteral("AUTS1214"), QStringLiteral("Rel. Vendas por Produto"), 1},
        {QStringLiteral("AUTS2214"), QStringLiteral("Rel. Vendas por Cliente"), 1},
        {QStringLiteral("AUTS3214"), QStringLiteral("Rel. Vendas por Praça"), 1},
        {QStringLiteral("AUTS4214"), QStringLiteral("Rel. Vendas por Vendedor"), 1},
        {QStringLiteral("AUTS1634"), QStringLiteral("Rel. Grupo de Produtos"), 1},
        {QStringLiteral("AUTS2634"), QStringLiteral("Rel. Praça de Clientes"), 1},
        {QStringLiteral("AUTS3634"), QStringLiteral("Rel. Códigos Fiscais"), 1},
        {QStringLiteral("AUTS4634"), QStringLiteral("Rel. Situação Tributária"), 1},
        {QStringLiteral("AUTS5634"), QStringLiteral("Rel. Forma de Pagamento"), 1},
        {QStringLiteral("AUTS6634"), QStringLiteral("Rel. Históricos"), 1},
        {QStringLiteral("AUTS7634"), QStringLiteral("Rel. Observação"), 1},
        {QStringLiteral("AUTS8634"), QStringLiteral("Rel. Bancos"), 1},
        {QStringLiteral("AUTS9634"), QStringLiteral("Rel. Operações Bancárias"), 1},
        {QStringLiteral("AUS12634"), QStringLiteral("Rel. Tipos de Moedas"), 1},
        {QStringLiteral("AUS13634"), QStringLiteral("Rel. Plano de Contas"), 1},
        {QStringLiteral("AUS14634"), QStringLiteral("Rel. Tipos de Atividades"), 1},
        // Utilitários
        {QStringLiteral("AUTO0035"), QStringLiteral("Configuração Nota/Impressora"), 1},
        {QStringLiteral("AUTO0015"), QStringLiteral("Parâmetros"), kNivelPrimeiroUsuario},
    };
    return lista;
}

namespace {

// Works on one shared table inside a write transaction taken at once: two workstations starting on one
// fresh folder at the same moment see each other's rows and never make a single row twice.
void naTabela(const QString& tabela, const std::function<void(bde::Table&)>& trabalho) {
    declareSharedTables();
    const QString banco = sharedTableDatabase(tabela);
    try {
        bde::Transaction tx(bde::Session::instance().database(banco));
        bde::Table t;
        openSharedTable(t, tabela);
        trabalho(t);
        t.Close();
        tx.commit();
    } catch (const bde::EDatabaseError& e) {
        FalhaDeAbertura(banco, e);
    }
}

// True when the row was made now.
bool linhaUnica(const QString& tabela, const std::function<void(bde::Table&)>& preenche = {}) {
    bool feita = false;
    naTabela(tabela, [&](bde::Table& t) {
        if (!t.IsEmpty()) return;
        t.Append();
        if (preenche) preenche(t);
        t.Post();
        feita = true;
    });
    return feita;
}

void texto(bde::Table& t, const char* campo, const QString& valor) {
    t.FieldByName(QLatin1String(campo)).SetAsString(valor);
}

} // namespace

const QString& ContaCaixaInicial() {
    static const QString conta = QStringLiteral("1.01.001");
    return conta;
}

const QString& HistoricoCaixaInicial() {
    static const QString historico = QStringLiteral("000001");
    return historico;
}

void PreparaDadosIniciais() {
    // The parameters as the parameters screen makes them for an empty table. Credits come in and debits go
    // out, in the bank, the cash book and the plan of accounts alike, so a sale's money enters the cash.
    const bool novos = linhaUnica(QStringLiteral("PARAMETR.DB"), [](bde::Table& t) {
        for (const char* debito : {"OPER_DEBI", "CAIX_DEBI", "CTAS_DEBI"})
            texto(t, debito, QStringLiteral("Saída"));
        for (const char* credito : {"OPER_CRED", "CAIX_CRED", "CTAS_CRED"})
            texto(t, credito, QStringLiteral("Entrada"));
        texto(t, "PARC_IPI", QStringLiteral("Todas"));
        texto(t, "LOCL_PRECO", QStringLiteral("Produto"));
        texto(t, "LOCL_COMIS", QStringLiteral("Vendedor"));
        texto(t, "ESTQ_NEGAT", QStringLiteral("Não"));
        texto(t, "CODF_PROD", QStringLiteral("Sequenc"));
        for (const char* caixa : {"CX_CTAPAGAR", "CX_CTARECEB", "CX_BALCAO"})
            t.FieldByName(QLatin1String(caixa)).SetAsBoolean(true);
        // The counter posts its cash sales ("Venda Balcão" is on) to an account and a history of its own.
        texto(t, "CTACX_VB", ContaCaixaInicial());
        texto(t, "HISCX_VB", HistoricoCaixaInicial());
        // Receipts are numbered from 1, never from 0.
        t.FieldByName(QStringLiteral("RECIBO")).SetAsFloat(1);
    });
    if (novos) {
        naTabela(QStringLiteral("PLANOCTA.DB"), [](bde::Table& t) {
            if (t.FindKey({ContaCaixaInicial()})) return;
            t.Append();
            texto(t, "CODIGO", ContaCaixaInicial());
            texto(t, "NOME", QStringLiteral("CAIXA - VENDA BALCÃO"));
            texto(t, "DEB_CRE", NaturezaDaContaCaixa());
            t.Post();
        });
        naTabela(QStringLiteral("ACADHIST.DB"), [](bde::Table& t) {
            if (t.FindKey({HistoricoCaixaInicial()})) return;
            t.Append();
            texto(t, "CODIGO", HistoricoCaixaInicial());
            texto(t, "DESCRICAO", QStringLiteral("VENDA BALCÃO"));
            t.Post();
        });
    }
    // A blank edition is the standard one, with the full menu. The counter offers each product's sale
    // price 1 (Ctrl+F1 to Ctrl+F3 there choose another): with none chosen it would offer no price at all.
    linhaUnica(QStringLiteral("AjusteSist.db"),
               [](bde::Table& t) { texto(t, "DoisPreco", QStringLiteral("1")); });
    // No workstation name: the standard menus and panels.
    linhaUnica(QStringLiteral("Maquina.db"));
    linhaUnica(QStringLiteral("CFOP.db"));

    naTabela(QStringLiteral("ACADMEST.DB"), [](bde::Table& t) {
        for (const SequenciaInicial& s : SequenciasIniciais()) {
            if (t.FindKey({s.chave})) continue;
            t.Append();
            texto(t, "MST_CADS", s.chave);
            texto(t, "MST_DESC", s.descricao);
            t.FieldByName(QStringLiteral("MST_PROX")).SetAsInteger(1);
            t.Post();
        }
    });
    naTabela(QStringLiteral("MODLSIST.DB"), [](bde::Table& t) {
        bde::Field& pas = t.FieldByName(QStringLiteral("PAS"));
        for (const ModuloInicial& m : ModulosIniciais()) {
            // A code wider than the key would be cut into another module's code.
            if (m.codigo.size() > pas.Size() || t.FindKey({m.codigo})) continue;
            t.Append();
            pas.SetAsString(m.codigo);
            texto(t, "NOME", m.nome);
            t.FieldByName(QStringLiteral("NIVEL")).SetAsInteger(m.nivel);
            t.Post();
        }
    });
}

namespace {

// The first start's dialog: the firm's name, the first user, who gets the highest level, and the fiscal
// printer the counter sells through.
class TPrimeiroAcesso : public vcl::TForm {
public:
    explicit TPrimeiroAcesso(TT_Inicial& main) : vcl::TForm(&main), m_main(main) {
        setObjectName(QStringLiteral("PrimeiroAcesso"));
        SetCaption(QStringLiteral("Primeiro Acesso ao Sistema"));
        SetPosition(vcl::poScreenCenter);

        auto* aviso =
            new QLabel(QStringLiteral("Nenhum usuário cadastrado. Informe a empresa e o primeiro "
                                      "usuário, que terá o Nível de Acesso 5 e será usuário "
                                      "privilegiado (preços de venda, liberação de produtos, registro "
                                      "de alterações), e a impressora fiscal da venda no balcão."),
                       this);
        aviso->setWordWrap(true);

        Edit_razao = edit(QStringLiteral("Edit_razao"), 40);
        Edit_usuario = edit(QStringLiteral("Edit_usuario"), kTamanhoNomeUsuario);
        Edit_senha = edit(QStringLiteral("Edit_senha"), kTamanhoSenhaUsuario);
        Edit_confirma = edit(QStringLiteral("Edit_confirma"), kTamanhoSenhaUsuario);
        NomeDeUsuario(Edit_usuario);
        // Nobody looking over the shoulder reads the password, neither typed nor confirmed.
        for (QLineEdit* e : {Edit_senha, Edit_confirma})
            SenhaDeUsuario(e, QLatin1Char('*'));
        auto* regra = new QLabel(RegraDaSenha(), this);
        regra->setObjectName(QStringLiteral("Label_regra"));
        regra->setWordWrap(true);

        Combo_impressora = new QComboBox(this);
        Combo_impressora->setObjectName(QStringLiteral("Combo_impressora"));
        Combo_impressora->addItems(QStringList{QString()} + ImpressorasFiscais());
        Combo_porta = new QComboBox(this);
        Combo_porta->setObjectName(QStringLiteral("Combo_porta"));
        // Stored as IF_PORTA counts the ports: 0 is COM1.
        for (int n = 0; n < 4; ++n)
            Combo_porta->addItem(ecf::nomePorta(n + 1), n);
        Label_porta = new QLabel(this);
        Label_porta->setObjectName(QStringLiteral("Label_porta"));
        Label_porta->setWordWrap(true);
        connect(Combo_porta, &QComboBox::currentIndexChanged, this, [this] { mostraPorta(); });
        mostraPorta();

        auto* campos = new QGridLayout;
        int linha = 0;
        auto rotulo = [&](const QString& texto, QWidget* e) {
            auto* l = new QLabel(texto, this);
            l->setBuddy(e);
            campos->addWidget(l, linha, 0);
            campos->addWidget(e, linha++, 1);
        };
        rotulo(QStringLiteral("&Razão Social"), Edit_razao);
        rotulo(QStringLiteral("&Usuário"), Edit_usuario);
        rotulo(QStringLiteral("&Nova Senha"), Edit_senha);
        rotulo(QStringLiteral("&Confirmação"), Edit_confirma);
        campos->addWidget(regra, linha++, 1);
        rotulo(QStringLiteral("&Impressora Fiscal"), Combo_impressora);
        rotulo(QStringLiteral("&Porta"), Combo_porta);
        campos->addWidget(Label_porta, linha++, 1);

        OKBtn = new QPushButton(QStringLiteral("&OK"), this);
        OKBtn->setObjectName(QStringLiteral("OKBtn"));
        CancelBtn = new QPushButton(QStringLiteral("&Cancela"), this);
        CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
        SetCancelButton(CancelBtn);
        connect(OKBtn, &QPushButton::clicked, this, [this] { OK(); });
        connect(CancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(vcl::mrCancel); });

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(OKBtn);
        botoes->addWidget(CancelBtn);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(aviso);
        layout->addLayout(campos);
        layout->addLayout(botoes);
        QWidget* ordem[] = {Edit_razao, Edit_usuario, Edit_senha, Edit_confirma, Combo_impressora,
                            Combo_porta, OKBtn, CancelBtn};
        for (size_t i = 1; i < std::size(ordem); ++i)
            setTabOrder(ordem[i - 1], ordem[i]);
        Edit_razao->setFocus();
    }

    // The caller owns the dialog: closing only hides it.
    void FormClose(vcl::TCloseAction& action) override { action = vcl::caHide; }

    QLineEdit* Edit_razao = nullptr;
    QLineEdit* Edit_usuario = nullptr;
    QLineEdit* Edit_senha = nullptr;
    QLineEdit* Edit_confirma = nullptr;
    QComboBox* Combo_impressora = nullptr;
    QComboBox* Combo_porta = nullptr;
    QLabel* Label_porta = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    QLineEdit* edit(const QString& nome, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setMaxLength(largura);
        // Room for the whole text the field takes (which also leaves the window's title whole).
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(largura, QLatin1Char('N'))) * 3 / 4 +
                           12);
        return e;
    }

    // What the chosen port reaches: a device set up for it, or the emulated printer.
    void mostraPorta() {
        const QString porta = Combo_porta->currentText();
        const ecf::ConfiguracaoPorta c = ecf::configuracaoPorta(porta);
        Label_porta->setText(
            c.dispositivo.isEmpty()
                ? QStringLiteral("Nenhuma impressora ligada a %1: a venda usa a impressora fiscal "
                                 "emulada, que imprime a bobina em arquivo.")
                      .arg(porta)
                : QStringLiteral("%1 ligada ao dispositivo %2.").arg(porta, c.dispositivo));
    }

    // Warns, and puts the user back in the field to fix.
    bool recusa(const QString& mensagem, QLineEdit* campo) {
        vcl::MessageDlg(mensagem, vcl::mtWarning, vcl::mbOK);
        campo->setFocus();
        campo->selectAll();
        return false;
    }

    bool confere() {
        if (Edit_razao->text().trimmed().isEmpty())
            return recusa(QStringLiteral("Informe a Razão Social da Empresa"), Edit_razao);
        if (Edit_usuario->text().trimmed().isEmpty())
            return recusa(QStringLiteral("Informe o Nome do Usuário"), Edit_usuario);
        if (Edit_senha->text().isEmpty())
            return recusa(QStringLiteral("Senha deve possuir pelo menos 1 dígito"), Edit_senha);
        if (Edit_confirma->text().toUpper() != Edit_senha->text().toUpper()) {
            Edit_confirma->clear();
            return recusa(QStringLiteral("Confirmação Incorreta. Repita a Senha"), Edit_senha);
        }
        return true;
    }

    void OK() {
        if (!confere()) return;
        try {
            grava();
        } catch (const bde::EDatabaseError& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
            return;
        } catch (const Exception& e) {
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
            return;
        }
        SetModalResult(vcl::mrOk);
    }

    // The firm and the user go in together, and only once the user's privilege is in the settings: a
    // first user who could not be made privileged would be left without the rights the note promises. A
    // workstation that got there first keeps its own.
    void grava() {
        const QString nome = Edit_usuario->text().trimmed().toUpper();
        const QString hash = HashSenha(Edit_senha->text().toUpper());
        bde::Table& usuarios = *m_main.wwtbl_usuarios;
        bde::Table& parametros = *m_main.wwtbl_parametros;
        for (bde::Table* t : {&usuarios, &parametros})
            if (!t->Active()) t->Open();
        bde::Transaction tx(*usuarios.database());
        // A refused post leaves nothing half-typed in the shared datasets, nor a privilege for nobody.
        struct Desfaz {
            bde::Table* tabelas[2];
            QString privilegiado;
            bool feito = false;
            ~Desfaz() {
                if (feito) return;
                for (bde::Table* t : tabelas)
                    if (t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert)
                        t->Cancel();
                if (!privilegiado.isEmpty()) DefinePrivilegiado(privilegiado, false, nullptr);
            }
        } desfaz{{&usuarios, &parametros}, {}};
        usuarios.Refresh();
        usuarios.First();
        if (!usuarios.IsEmpty()) {
            desfaz.feito = true;
            return;
        }
        if (UsuariosPrivilegiados().isEmpty()) {
            if (QString erro; !DefinePrivilegiado(nome, true, &erro)) throw Exception(erro);
            desfaz.privilegiado = nome;
        }
        parametros.Refresh();
        parametros.First();
        if (parametros.IsEmpty())
            parametros.Append();
        else
            parametros.Edit();
        parametros.FieldByName(QStringLiteral("RAZAO_SOCIAL")).SetAsString(Edit_razao->text().trimmed());
        if (!Combo_impressora->currentText().isEmpty()) {
            parametros.FieldByName(QStringLiteral("IMPRESSORA")).SetAsString(Combo_impressora->currentText());
            parametros.FieldByName(QStringLiteral("IF_PORTA")).SetAsInteger(Combo_porta->currentData().toInt());
        }
        parametros.Post();
        usuarios.Append();
        usuarios.FieldByName(QStringLiteral("NOME")).SetAsString(nome);
        usuarios.FieldByName(QStringLiteral("NIVEL")).SetAsInteger(kNivelPrimeiroUsuario);
        usuarios.FieldByName(QStringLiteral("SENHA")).SetAsString(hash);
        usuarios.Post();
        tx.commit();
        desfaz.feito = true;
    }

    TT_Inicial& m_main;
};

} // namespace

bool PrimeiroAcesso(TT_Inicial& main) {
    bde::Table& usuarios = *main.wwtbl_usuarios;
    if (!usuarios.Active()) usuarios.Open();
    usuarios.Refresh();
    usuarios.First();
    if (!usuarios.IsEmpty()) return true;
    TPrimeiroAcesso dialogo(main);
    return dialogo.ShowModal() == vcl::mrOk;
}

} // namespace core
