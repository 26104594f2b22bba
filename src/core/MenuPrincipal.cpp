/*
 * Builds the program's menu bars and button panels from text outlines and answers questions about
 * the commands in them. leLinhas turns an outline into a flat list of levelled lines, expanding
 * shared blocks and dropping lines of other editions; constroiNivel then rebuilds the tree as Qt
 * menus, while ConstroiPainel makes buttons of the lines under one panel heading. An item with a
 * command keeps its name in a dynamic property and hands it to the callback when used.
 * HabilitaComandos and ComandoDe read those properties back, so builders and readers must agree on
 * the property names.
 */
#include "MenuPrincipal.h"

#include <QAction>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>

#include <vector>

namespace core {

namespace {

// Menus as outlines: four spaces of indent per level; "caption | command | flags", where the flags are
// "default", "hidden" and "help=N"; "-" is a separator; "@name" puts a shared block in at that level; a
// line that starts with "[edition]" belongs to that edition's menu only, where one outline serves several.
// The commands that have no item elsewhere sit after the last separator of their group.

const char* const kRefRelatorios = R"(
Grupo de Produtos | Item_rel_gprodutoClick
Praça de Clientes | Item_rel_pracaClick
Códigos Fiscais | Item_rel_cfopClick
Situação Tributária | Item_rel_sittribClick
Forma de Pagamento | Item_formapagtoClick
Históricos | Item_rel_historicosClick
Observação | Item_rel_observacaoClick
Bancos | Item_Rel_BancoClick
Operações Bancárias | Item_Rel_OpBancClick
Padronizados | ItemR_PadronizClick
Tipos de Moedas | ItemR_TpMoedasClick
Plano de Contas | ItemR_PlanoCtasClick
Tipos de Atividades | ItemR_TpAtividadesClick
)";

// Runs of items that several menus share, each at the level of the line that puts it in.
const char* const kConfiguracoes = R"(
Parâmetros | Item_parametrosClick
Configura Nota/Bloqueto/Duplicata | ConfiguraoNota1Click
Configura Impressora Fiscal | ConfiguraImpressoraFiscal1Click
Ajustes do Sistema | AjustesdoSIstema1Click
Informações | Item_informacoesClick
Etiquetas | Etiquetas1Click
)";

// Put in by kCompleto and kQuilta at level 2, under "Referenciais". The lines have no indent of
// their own: they take the level of the "@" line. kLirna spells out the same items in another
// order, so a change here does not reach it.
const char* const kReferenciais = R"(
Observações | Item_ObservClick
Operações / Bancos | Item_operbancClick
Padronizados | Item_padronizadosClick
Plano de Contas | Item_PlanoCtaClick
Praça de Clientes | Item_PrcCliClick
Situação Tributária | Item_SitTribClick
)";

// The purchase and sale reports; the menu goes on with more sale reports under "Vendas".
const char* const kRelMovimentacao = R"(
Movimentação
    Compras
        Compras Por Produto | Item_ComprasProdClick
        Compras por Fornecedor | Item_ComprasFornClick
        Notas emitidas | Notasemitidas1Click
    Vendas
        Vendas por Produto | Item_VendasProdClick
        Vendas por Cliente | Item_VendasCliClick
        Vendas por Praça | Item_VendasPracaClick
        Vendas por Vendedor | Item_VendasVendClick
)";

// Follows each menu's own "Clientes" lines in kLirna and kQuilta. It puts in another block itself:
// placed at level 2, "Referênciais" stands at level 2 and the lines of RefRelatorios at level 3.
const char* const kRelCadastros = R"(
Fornecedores | Fornecedores2Click
Produtos | ItemR_produtosClick
Vendedores | Rel_VendedorClick
Transportador | Transportador2Click
Referênciais
    @RefRelatorios
Conta Corrente | Item_Rel_CtaCorrenteClick
Tabelas de Preços | ItemR_TabelaPrecoClick
)";

// A whole top-level group, put in at level 0 by kQuilta. Its own "@Configuracoes" line sits one
// indent in, so the shared items land at level 1, directly under "Utilitários".
const char* const kUtilQuilta = R"(
&Utilitários | | help=5
    @Configuracoes
    Etiquetas 4 Colunas | Etiquetas4Colunas3Click
    -
    Cópia de Segurança | CpiadeSegurana4Click
)";

// A line becomes a sub-menu just because the next one is deeper, so removing the only child of a
// group turns the group into a plain item. Commands are plain text that nothing here checks: a
// misspelt one still makes an item, which hands the wrong name to the callback.
const char* const kCompleto = R"(
&Movimentação | | help=1
    Compras | Item_CompClick
    Vendas/Devoluções | Item_VendDevClick
    Pedidos/Ordem Serviço | Item_PeddOSClick
    Ajuste Estoque | AjusteEstoque1Click
    Estoque | Estoque1Click
    Saldos | Saldos1Click
    Consulta de Produtos | ConsultadeProdutos1Click
    Cupons | Cupons1Click
    Imprime Pedido =>Cupom | ImprimePedidoCupom1Click
    Mapa Resumo | MapaResumo1Click
    -
    Venda Balcão - Cupom Fiscal | VendaBalco1Click | default
    -
    Notas Fiscais da Carga | EmitirNotaFiscal1Click
    Pedidos das Cargas | DigitarPedidos1Click
    Remanejo de Cargas | RemanejodeCargas1Click
    Emissão de Nota Fiscal | EmissodeNotaFiscal1Click
    Pedidos de Venda | PedidosdeVenda1Click
    Reemissão de Nota Fiscal | BitBtn21Click
    Mapa Resumo - Redução Z | MapaResumoReduoZ1Click
    Ajuste Estoque Auxiliar | AjusteEstoqueAuxiliar1Click
    Módulo de Produção | MdulodeProduo1Click
    Venda Balcão - Urano | Button2Click
    Consulta Rápida de Produtos | BitBtn11Click
    Importa Pedido na Nota | btrelatorioClick
&Financeiro | | help=2
    Contas a Pagar | Item_CtasPagarClick
    Contas a Receber | Item_CtasRecClick
    Movimento Bancário | Item_movbancClick
    Movimento de Caixa | MovimentodeCaixa1Click
    Movimento Patrimonial | MovimentoPatrimonial1Click
    Fechamento de Vendas | FechamentodeVendas1Click
    Comissões | Comisses1Click
&Cadastros | Item_CadsClick | help=3
    Clientes | Item_CliClick
    Conceitos | Conceitos3Click
    Conta Corrente | Item_CtaCorrenteClick
    Fornecedores | Item_FornClick
    Funcionários | Funcionrios1Click
    Produtos | Item_ProdClick
    Reajuste de Preços | ReajustedePrec1Click
    Referenciais
        Bancos | Item_bancosClick
        Códigos Fiscais | Item_CodFiscClick
        Complemento Produto | Complementos2Click
        Forma de Pagamento | Item_FormPgtClick
        Grupo de Produtos | Item_GrpProdClick
        Históricos | Item_HistorClick
        Índices | ndices1Click
        Locais | Locais1Click
        @Referenciais
        Tipos de Atividades | Item_tipoAtivClick
        Tipos de Moedas | Item_tpmoedaClick
        Tipos de Pagamento | TiposdePagamento1Click
    Tabelas de Preços | Item_tabelasPrecosClick
    Transportador | Item_TranspClick
    Vendedores | Item_VendClick
    -
    Atualização de Preços | AlteraodePreos1Click
    -
    Culturas | Culturas1Click
    Receitas Agronômicas | ReceitasAgronmicas1Click
    Armazéns | Armazns1Click
    Imobilizado | Imobilizado1Click
    Capital da Empresa | BitBtn20Click
    Liberação de Produtos | AlteraoProdutos4Click
&Relatórios | | help=4
    Ajuste de Estoque | AjustedeEstoque1Click
    Curva ABC | CurvaABC1Click
    Cadastros
        Aniversáriantes | Aniversriantes1Click
        Clientes | Rel_clientesClick
        Conta Corrente | Item_Rel_CtaCorrenteClick
        Fornecedores | Fornecedores2Click
        Produtos | ItemR_produtosClick
        Referênciais
            @RefRelatorios
        Tabelas de Preços | ItemR_TabelaPrecoClick
        Transportador | Transportador2Click
        Vendedores | Rel_VendedorClick
    Duplicata
        Emissão de Duplicatas | Emisso1Click
        Reemissão de Duplicatas | Reemisso1Click
        -
        Duplicata Personalizada | Contas1Click
    Estatísticas
        Clientes por Cidade | ClientesporCidade1Click
        Clientes por Estado | ClientesporEstado1Click
        Margem de Lucro | MargemdeLucro1Click
        Notas Fiscais | NotasFiscais1Click
        Vendas por Cliente | VendasporCliente1Click
        Pedidos por Praça | PedidosporPraa1Click
        Total ICM'S | TotalICMS1Click
    Financeiro
        Bloquetos/Duplicatas | BloquetosBancrios1Click
        Contas a Pagar | Item_Rel_CtasPagarClick
        Contas a Receber | Item_Rel_CtasReceberClick
        Movimento Bancário | Item_MovtoBancClick
        Movimento de Caixa | MovimentodeCaixa2Click
        Movimento Patrimonial | MovPatrimonial1Click
    Movimentação
        Compras
            Compras Por Produto | Item_ComprasProdClick
            Compras por Fornecedor | ComprasporFornecedor1Click
            Notas emitidas | Notasemitidas1Click
        Vendas
            Comissões | Item_VendasComissoesClick
            Cupons/Notas Emitidas | CuponsNotasEmitidas1Click
            Vendas por Cliente | Item_VendasCliClick
            Vendas por Fornecedor | VendasporFornecedor1Click
            Vendas por Praça | Item_VendasPracaClick
            Vendas por Produto | Item_VendasProdClick
            Vendas por Vendedor | Item_VendasVendClick
            Vendas por Grupo | VendasporGrupo2Click
        Devoluções | Devolues1Click
        Mapa Resumo | MapaResumo2Click
        Movimentação Produto | MovimentaoProduto1Click
        Histórico dos Produtos | HistricodosProdutos1Click
        Produtos Não Vendidos | ProdutosNoVendidos1Click
    Relatórios de Vendas | RelatrioparaProduo1Click
    Informação para Secretaria | InformaoparaSecretaria1Click
    -
    Código de Barras | CdigodeBarras1Click
    Etiqueta Clientes | EtiquetaClientes1Click
    Base Etiquetas | BaseEtiquetas1Click
    -
    Vendas por Fornecedor - Seleção | VendasporFornecedor6Click
    Relatório de Cargas | CrticaPrazos1Click
    Emissão de Duplicata | Duplicata3Click
    Clientes por Cidade - Texto | ClientesporCidade2Click
    Movimentação Diária | MovimentaoDiria1Click
&Utilitários | | help=5
    @Configuracoes
    Etiquetas 4 Colunas | Etiquetas4Colunas1Click
    Código Barras - Impressora  TLP-2642 | CdigoBarrasImpressoraTLP26421Click
    Arquivos SINTEGRA | ArquivosSINTEGRA1Click
    Gera Estoque Diário | GeraEstoqueDirio1Click
    -
    Cópia de Segurança | CpiadeSegurana1Click | default
    -
    Calculadora | BitBtn7Click
    Configurar Impressora | BitBtn3Click
    Exportação Automática | Button1Click
&Sair | Sair1Click | help=6
)";

// The lines right after "@RelMovimentacao" are indented three levels because that block ends
// inside "Vendas": they carry on its list, and "Devoluções", one level back, closes it. Appending
// another group to the end of the shared block would move these lines into that group. Items
// marked hidden are still built and still listed by ComandosDosMenus; they just do not show.
const char* const kLirna = R"(
&Movimentação | | help=1
    Compras | Item_CompClick
    Vendas/Devoluções. | VendasDevoluesLirna1Click
    Pedidos/Ordem Serviço | Item_PeddOSClick
    Pedidos de Venda | PedidosdeVenda2Click
    Fechamento Vendas Fora Estabelecimento | FechaMani1Click | hidden
    Venda Balcão | VendaBalco1Click
    Cupons | Cupons1Click
    Estoque | Estoque1Click | hidden
    Ajuste Estoque | AjusteEstoque1Click
    Mapa Resumo | MapaResumo1Click
    Saldos | Saldos1Click
    Imprime Pedido==>Cupom | ImprimePedidoCupom1Click
    Consulta de Produto | ConsultadeProduto1Click
&Financeiro | | help=2
    Contas a Pagar | Item_CtasPagarClick
    Contas a Receber | Item_CtasRecClick
    Movimento Bancário | Item_movbancClick
    Movimento de Caixa | MovimentodeCaixa1Click
    Movimento Patrimonial | MovimentoPatrimonial1Click | hidden
&Cadastros | Item_CadsClick | help=3
    Clientes | Item_CliClick
    Fornecedores | Item_FornClick
    Produtos | Item_ProdClick
    Vendedores | Item_VendClick
    Transportador | Item_TranspClick
    Referenciais
        Grupo de Produtos | Item_GrpProdClick
        Praça de Clientes | Item_PrcCliClick
        Códigos Fiscais | Item_CodFiscClick
        Situação Tributária | Item_SitTribClick
        Forma de Pagamento | Item_FormPgtClick
        Históricos | Item_HistorClick
        Observações | Item_ObservClick
        Bancos | Item_bancosClick
        Operações / Bancos | Item_operbancClick
        Padronizados | Item_padronizadosClick
        Tipo de Moedas | Item_tpmoedaClick
        Plano de Contas | Item_PlanoCtaClick
        Tipos de Atividades | Item_tipoAtivClick
        Locais | Locais1Click | hidden
        Complementos | Complementos3Click
    Conta Corrente | Item_CtaCorrenteClick
    Tabelas de Preços | Item_tabelasPrecosClick
    Reajuste de Preços | ReajustedePrec1Click
&Relatórios | | help=4
    @RelMovimentacao
            Vendas por Fornecedor | VendasporFornecedor2Click
            Comissões | Item_VendasComissoesClick
            Cupons/Notas Emitidas | CuponsNotasEmitidas1Click
            Vendas por Grupo | VendasporGrupo1Click
        Devoluções | Devolues1Click
        Mapa Resumo | MapaResumo2Click
    Financeiro
        Contas a Pagar | Item_Rel_CtasPagarClick
        Contas a Receber | Item_Rel_CtasReceberClick
        Movimento Bancário | Item_MovtoBancClick
        Movimento de Caixa | MovimentodeCaixa2Click
        Movimento Patrimonial | MovPatrimonial1Click | hidden
        Bloquetos/Duplicatas | BloquetosBancrios1Click
    Cadastros
        Clientes | Rel_clientesClick
        @RelCadastros
    Curva ABC | CurvaABC1Click
    Código de Barras | CdigodeBarras1Click
    Duplicata
        Emissão | Emisso2Click
        Reemissão | Reemisso2Click
        -
        Personalizada | Personalizada1Click
    Etiquetas Cliente | EtiquetasCliente1Click
    Relatórios de Venda | RelatriosVenda1Click
    Estatísticas
        Margem de Lucro | MargemdeLucro2Click
        Clientes por Cidade | ClientesporCidade2Click
        Vendas por Cliente | VendasporCliente2Click
&Utilitários | | help=5
    @Configuracoes
    Etiquetas 4 Colunas | Etiquetas4Colunas1Click
    Arquivos SINTEGRA | ArquivosSINTEGRA2Click
    -
    Cópia de Segurança | CpiadeSegurana5Click
&Sair | Sair1Click | help=6
)";

// The two editions of the shop's own menu: a line tagged "[edition]" is that edition's alone.
const char* const kQuilta = R"(
&Movimentação | | help=1
    Ajuste Estoque | AjusteEstoque1Click
    Compras | Item_CompClick
    Consulta de Produtos | ConsultadeProdutos2Click
    Cupons | Cupons1Click
    [CupomQuilta] Imprime Cupom - Pedido | ImprimeCupomPedido1Click
    [CupomQuilta1] Imprime Cupom - Pedidos | ImprimeCupomPedidos1Click
    Mapa Resumo | MapaResumo1Click
    [CupomQuilta1] Nota Fiscal | ReemissodeNotaFiscal1Click
    Pedidos/Ordem Serviço | Item_PeddOSClick
    Pedidos de Venda | PedidosdeVenda3Click
    Venda Balcão - Cupom | VendaBalco1Click
    [CupomQuilta] Vendas/Devoluções | Item_VendDevClick
    [CupomQuilta1] Vendas/Devolução | VendasDevoluo1Click
&Financeiro | | help=2
    Contas a Pagar | Item_CtasPagarClick
    Contas a Receber | Item_CtasRecClick
    Movimento Bancário | Item_movbancClick
    Movimento de Caixa | MovimentodeCaixa1Click
    -
    [CupomQuilta] Cobrança Eletrônica - Envio Arquivo | CobranaEletrnicaEnvioArquivo1Click
    [CupomQuilta1] Cobrança Eletrônica - Envio Arquivo | CobranaEletrnicaEnvioArquivo2Click
&Cadastros | Item_CadsClick | help=3
    Clientes | Item_CliClick
    Conceitos | Conceitos4Click
    Conta Corrente | Item_CtaCorrenteClick
    Fornecedores | Item_FornClick
    Produtos | Item_ProdClick
    Reajuste de Preços | ReajustedePrec1Click
    Referenciais
        Bancos | Item_bancosClick
        Códigos Fiscais | Item_CodFiscClick
        Complementos | Complementos4Click
        Grupo de Produtos | Item_GrpProdClick
        Forma de Pagamento | Item_FormPgtClick
        Históricos | Item_HistorClick
        @Referenciais
        [CupomQuilta1] Tipo de Moedas | Item_tpmoedaClick
        Tipos de Atividades | Item_tipoAtivClick
        [CupomQuilta] Tipos de Moedas | Item_tpmoedaClick
    Tabelas de Preços | Item_tabelasPrecosClick
    Transportador | Item_TranspClick
    Vendedores | Item_VendClick
    -
    [CupomQuilta] Atualização de Preços | AlteraodePreos3Click
    [CupomQuilta1] Atualização de Preços | AlteraodePreos2Click
&Relatórios | | help=4
    Duplicatas
        [CupomQuilta] Emissão de Duplicatas | EmissodeDuplicatas1Click
        [CupomQuilta] Reemissão de Duplicatas | ReemissodeDuplicatas1Click
        [CupomQuilta1] Emissão de Duplicatas | EmissodeDuplicatas2Click
        [CupomQuilta1] Reemissão de Duplicatas | ReemissodeDuplicatas2Click
        -
        [CupomQuilta] Duplicata Personalizada | DuplicataPersonalizada2Click
        [CupomQuilta1] Duplicata Personalizada | DuplicataPersonalizada1Click
    @RelMovimentacao
            Vendas por Fornecedor | VendasporFornecedor3Click
            Comissões | Item_VendasComissoesClick
            Comissões - Títulos Pagos | ComissesNotasPagas1Click
            [CupomQuilta] Cupons/Notas Emitidas | CuponsNotasEmitidas1Click | hidden
            [CupomQuilta] Vendas por Grupo | VendasGrupo1Click
            [CupomQuilta1] Cupons/Notas Emitidas | CuponsNotasEmitidas1Click
            [CupomQuilta1] Vendas por Grupo | VendasporGrupo5Click
        Devoluções | Devolues1Click
        Mapa Resumo | MapaResumo2Click
        Histórico Produto | HistricoProduto1Click
    Financeiro
        Contas a Pagar | Item_Rel_CtasPagarClick
        Contas a Receber | Item_Rel_CtasReceberClick
        [CupomQuilta] Contas a Receber por Vendedor | ContasaReceberporVendedor1Click
        [CupomQuilta1] Contas a Receber por Vendedor | ContasaReceberporVendedor2Click
        Movimento Bancário | Item_MovtoBancClick
        Movimento de Caixa | MovimentodeCaixa2Click
        Bloquetos/Duplicatas | BloquetosBancrios1Click
    Cadastros
        Clientes | Rel_clientesClick
        [CupomQuilta] Clientes por Cidade | ClientesporCidade3Click
        [CupomQuilta1] Clientes por Cidade | ClientesporCidade4Click
        @RelCadastros
    Curva ABC | CurvaABC1Click
    Etiquetas Clientes | EtiquetasClientes2Click
    [CupomQuilta] Movimentação Diária | MovimentaoDiria1Click
    [CupomQuilta1] Movimentação Diária | MovimentaoDiria2Click
@UtilQuilta
Exportação
    [CupomQuilta] Tarvino da Construção | TarvinodaConstruo1Click
    [CupomQuilta1] Tarvino da Construção | TarvinodaConstruo2Click
    -
    [CupomQuilta] Ctas Receber Geral | CtasReceberGeral1Click
    [CupomQuilta] Ctas Receber Vendedores | CtasReceberVendedores1Click
    [CupomQuilta] Lista de Preços | ListadePreos1Click
    [CupomQuilta] Atualização Notebook | DadosPalm1Click
    [CupomQuilta1] Ctas Receber Geral | CtasReceberGeral2Click
    [CupomQuilta1] Ctas Receber Vendedores | CtasReceberVendedores2Click
    [CupomQuilta1] Lista de Preços | ListadePreos2Click
    [CupomQuilta1] Atualização Notebook | AtualizaoPalm1Click
&Sair | Sair1Click | help=6
[CupomQuilta] Versão 2012.2
)";

// A lone caption with no command: it becomes an item on the bar that runs nothing, and
// HabilitaComandos leaves it as it is.
const char* const kMainMenu1 = R"(
Módulo de Digitação de Pedidos
)";

// Panels: "caption | command | hint | help context".
const char* const kPaineis = R"(
Panel5
    Cupom | BitBtn4Click | Emissor de Cupom Fiscal
    Pedidos | BitBtn6Click | Pedidos/Ordem de Serviço | 12
    Nota Fiscal | BitBtn8Click | Notas Fiscais/Devoluções | 11
    Produtos | BitBtn9Click | Cadastro de Produtos | 20
    Clientes | BitBtn10Click | Cadastro de Clientes | 18
    C. Receber | Item_CtasRecClick | Contas a Receber | 15
    C. Pagar | Item_CtasPagarClick | Contas a Pagar | 14
    Compras | BitBtn5Click | Notas de Compras | 10
PSimples
    Clientes | Item_CliClick
    Saída | Sair1Click
    Calculadora | BitBtn7Click
    Cupom | BitBtn4Click
    Produtos | BitBtn9Click
    Vendedores | BitBtn12Click
    Saldos | BitBtn15Click
PanelQuilta
    Nota | SpeedButton2Click
    Pedidos | SpeedButton4Click
    C. Receber | SpeedButton5Click
    C. Pagar | SpeedButton6Click
    Clientes | SpeedButton8Click
    Produtos | SpeedButton7Click
    Saldos | SpeedButton23Click
    Saída | SpeedButton1Click
PanelQuilta1
    Nota Fiscal | SpeedButton3Click
    Pedidos | SpeedButton4Click
    C. Receber | SpeedButton5Click
    Clientes | SpeedButton8Click
    Produtos | SpeedButton7Click
    Cupom | SpeedButton16Click
    Saldos | SpeedButton23Click
    Nota | SpeedButton2Click
Panel4
    Digitar | SpeedButton15Click
    Pelo Pedido | SpeedButton17Click
    X | SpeedButton18Click
PanelQuilta2
    Pedidos | SpeedButton4Click
    Clientes | SpeedButton8Click
    Saldos | SpeedButton23Click
    Praças | SpeedButton19Click
    Saída | SpeedButton1Click
    T. Atividades | SpeedButton24Click
    Conceitos | SpeedButton25Click
    Nota | SpeedButton2Click
)";

// One outline line after parsing. The tree is held just by order and level: a line's children are
// the deeper lines that follow it, up to the next line at its own level or above.
struct Linha {
    int nivel = 0;
    QStringList campos; // caption, command, flags (or hint and help context in panels)
};

// Trailing fields may be left out: value() gives an empty string past the end, so a line with just
// a caption reads as having no command and no flags.
QString campo(const Linha& l, int i) {
    return l.campos.value(i);
}

// Maps the name after "@" to its block. A new block needs a line here, as an unknown name yields
// empty text and its items drop out of the menu with no error.
QString textoDoBloco(const QString& nome) {
    if (nome == QLatin1String("RefRelatorios")) return QString::fromUtf8(kRefRelatorios);
    if (nome == QLatin1String("UtilQuilta")) return QString::fromUtf8(kUtilQuilta);
    if (nome == QLatin1String("Configuracoes")) return QString::fromUtf8(kConfiguracoes);
    if (nome == QLatin1String("Referenciais")) return QString::fromUtf8(kReferenciais);
    if (nome == QLatin1String("RelMovimentacao")) return QString::fromUtf8(kRelMovimentacao);
    if (nome == QLatin1String("RelCadastros")) return QString::fromUtf8(kRelCadastros);
    return {};
}

// Appends the lines of one outline to saida, adding nivelBase to each level so that a block fits
// wherever it is put in. It calls itself for "@" lines, as when kQuilta puts in UtilQuilta, which
// puts in Configuracoes. A block must not name itself, directly or through another, or the
// recursion would not end.
void leLinhas(const QString& texto, int nivelBase, const QString& edicao, std::vector<Linha>& saida) {
    for (const QString& bruta : texto.split(QLatin1Char('\n'))) {
        if (bruta.trimmed().isEmpty()) continue;
        int espacos = 0;
        while (espacos < bruta.size() && bruta[espacos] == QLatin1Char(' '))
            ++espacos;
        // Eight spaces inside a block put in at level 1 give 1 + 8 / 4 = 3. The division drops a
        // remainder, so six spaces count as one level. The indent is measured before the edition
        // tag is cut, so a tag does not shift its line.
        const int nivel = nivelBase + espacos / 4;
        QString conteudo = bruta.trimmed();
        if (conteudo.startsWith(QLatin1Char('['))) {
            const qsizetype fim = conteudo.indexOf(QLatin1Char(']'));
            // For "[CupomQuilta] Nota" the bracket closes at 12 and the eleven characters between
            // are compared whole, so lines of CupomQuilta do not slip into CupomQuilta1. An
            // outline read without an edition loses its tagged lines.
            if (conteudo.mid(1, fim - 1) != edicao) continue;
            conteudo = conteudo.mid(fim + 1).trimmed();
        }
        // Tested after the tag is gone, so a block can be put in for one edition alone; the
        // edition goes down with it and filters the block's own lines too.
        if (conteudo.startsWith(QLatin1Char('@'))) {
            leLinhas(textoDoBloco(conteudo.mid(1)), nivel, edicao, saida);
            continue;
        }
        Linha l;
        l.nivel = nivel;
        // Empty parts are kept: in "&Utilitários | | help=5" the blank second field holds the
        // place of the command, and the flags stay at index 2.
        for (const QString& c : conteudo.split(QLatin1Char('|')))
            l.campos << c.trimmed();
        saida.push_back(l);
    }
}

std::vector<Linha> linhas(const char* texto, const QString& edicao = {}) {
    std::vector<Linha> saida;
    // A null text, which textoDoMenu gives for an unknown name, makes an empty list.
    if (texto) leLinhas(QString::fromUtf8(texto), 0, edicao, saida);
    return saida;
}

// CupomQuilta and CupomQuilta1 share one outline; what sets them apart is the name, which
// linhasDoMenu also passes as the edition. A menu added here must be added to NomesDosMenus too,
// or it could be built while ComandosDosMenus does not report its commands.
const char* textoDoMenu(const QString& nome) {
    if (nome == QLatin1String("Completo")) return kCompleto;
    if (nome == QLatin1String("Lirna")) return kLirna;
    if (nome == QLatin1String("CupomQuilta") || nome == QLatin1String("CupomQuilta1")) return kQuilta;
    if (nome == QLatin1String("MainMenu1")) return kMainMenu1;
    return nullptr;
}

// The items of the named menu, its edition's lines only.
std::vector<Linha> linhasDoMenu(const QString& nome) {
    return linhas(textoDoMenu(nome), nome);
}

// "Item_CliClick" gives the object name "Item_Cli"; a command without the "Click" ending is used
// whole.
QString nomeDoObjeto(const QString& comando) {
    return comando.endsWith(QLatin1String("Click")) ? comando.chopped(5) : comando;
}

// Applies a line's flags and command to an action, for plain items and for the menuAction of a
// sub-menu alike. An unknown flag is ignored, and a line without a command gets its flags but no
// object name.
void marcaItem(QAction* a, const Linha& l, const ExecutaComando& executa) {
    const QString comando = campo(l, 1);
    const QStringList flags = campo(l, 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& f : flags) {
        if (f == QLatin1String("hidden")) a->setVisible(false);
        if (f == QLatin1String("default")) {
            QFont bold = a->font();
            bold.setBold(true);
            a->setFont(bold);
            a->setProperty("padrao", true);
        }
        if (f.startsWith(QLatin1String("help="))) a->setProperty("helpContext", f.mid(5).toInt());
    }
    if (comando.isEmpty()) return;
    a->setObjectName(nomeDoObjeto(comando));
    if (a->menu()) return; // a group's command runs as its sub-menu opens
    // Groups do not get this property, so HabilitaComandos, which looks for it, cannot disable a
    // sub-menu and shut off the items inside.
    a->setProperty("comando", comando);
    // The callback is copied into the connection, so the caller's own object need not outlive the
    // call; the connection ends with the action.
    QObject::connect(a, &QAction::triggered, a, [executa, comando] { executa(comando); });
}

// Builds the items of lines[i..] at the given level into the menu (or the bar); returns the next index.
size_t constroiNivel(const std::vector<Linha>& ls, size_t i, int nivel, QWidget* destino,
                     const ExecutaComando& executa) {
    // Exactly one of the two is set, the bar for the outermost call and a menu for the nested
    // ones; the lines that add items rely on menu being valid whenever bar is null.
    auto* bar = qobject_cast<QMenuBar*>(destino);
    auto* menu = qobject_cast<QMenu*>(destino);
    // Stops at the first shallower line and leaves it to the caller's level. With "Referenciais"
    // at 1 and its items at 2, the inner call returns the index of "Tabelas de Preços" at 1, where
    // the outer loop goes on.
    while (i < ls.size() && ls[i].nivel >= nivel) {
        const Linha& l = ls[i];
        const QString caption = campo(l, 0);
        const bool grupo = i + 1 < ls.size() && ls[i + 1].nivel > l.nivel;
        if (caption == QLatin1String("-")) {
            // A "-" at level 0 is stepped over without effect, as the bar gets no separators.
            if (menu) menu->addSeparator();
            ++i;
            continue;
        }
        if (grupo) {
            QMenu* sub = bar ? bar->addMenu(caption) : menu->addMenu(caption);
            marcaItem(sub->menuAction(), l, executa);
            const QString comando = campo(l, 1);
            if (!comando.isEmpty()) {
                sub->setProperty("comandoDoGrupo", comando);
                // Runs at each opening of the sub-menu, just before it shows; "&Cadastros" hands
                // over Item_CadsClick this way.
                QObject::connect(sub, &QMenu::aboutToShow, sub, [executa, comando] { executa(comando); });
            }
            // The recursion consumes the whole group, so i jumps past its lines; stepping by one
            // instead would add them a second time at this level.
            i = constroiNivel(ls, i + 1, l.nivel + 1, sub, executa);
            continue;
        }
        QAction* a = bar ? bar->addAction(caption) : menu->addAction(caption);
        marcaItem(a, l, executa);
        ++i;
    }
    return i;
}

// Adds commands in order of first appearance. The caller keeps vistos across several calls, so a
// command that sits in more than one menu, as Sair1Click does, is listed once. Group commands
// count too, as they are read from the same field.
void comandosDe(const std::vector<Linha>& ls, QStringList& saida, QSet<QString>& vistos) {
    for (const Linha& l : ls) {
        const QString c = campo(l, 1);
        if (!c.isEmpty() && !vistos.contains(c)) {
            vistos.insert(c);
            saida << c;
        }
    }
}

} // namespace

QStringList NomesDosMenus() {
    return {QStringLiteral("Completo"), QStringLiteral("Lirna"), QStringLiteral("CupomQuilta"),
            QStringLiteral("CupomQuilta1"), QStringLiteral("MainMenu1")};
}

QStringList NomesDosPaineis() {
    QStringList nomes;
    for (const Linha& l : linhas(kPaineis))
        if (l.nivel == 0) nomes << campo(l, 0);
    return nomes;
}

// The bar belongs to parent and bears the menu's name as its object name. A name that textoDoMenu
// does not know gives a bar without items, not a null pointer.
QMenuBar* ConstroiMenu(const QString& nome, QWidget* parent, const ExecutaComando& executa) {
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(nome);
    // Keeps the bar inside its window on platforms that would move it to a system-wide menu bar.
    bar->setNativeMenuBar(false);
    constroiNivel(linhasDoMenu(nome), 0, 0, bar, executa);
    return bar;
}

// Reads the whole panel outline and makes buttons just for the lines under the heading equal to
// nome; an unknown name gives a frame without buttons. Here the third field is a hint and the
// fourth a help number, unlike in menus, where the third holds flags: "Pedidos" in Panel5 gets the
// hint "Pedidos/Ordem de Serviço" and help context 12.
QFrame* ConstroiPainel(const QString& nome, QWidget* parent, const ExecutaComando& executa) {
    auto* painel = new QFrame(parent);
    painel->setObjectName(nome);
    auto* layout = new QHBoxLayout(painel);
    layout->setContentsMargins(2, 2, 2, 2);
    bool dentro = false;
    for (const Linha& l : linhas(kPaineis)) {
        if (l.nivel == 0) {
            // Each heading switches dentro on or off, so the next panel's heading ends the wanted
            // one.
            dentro = campo(l, 0) == nome;
            continue;
        }
        if (!dentro) continue;
        const QString comando = campo(l, 1);
        auto* b = new QPushButton(campo(l, 0), painel);
        // Commands repeat between panels, as SpeedButton4Click does in PanelQuilta and
        // PanelQuilta1, so this name tells buttons apart within one panel but not across several.
        b->setObjectName(nomeDoObjeto(comando));
        // A click leaves the keyboard focus on the field in use, which would otherwise get a
        // focus-out before the command runs.
        b->setFocusPolicy(Qt::NoFocus);
        b->setProperty("comando", comando);
        if (!campo(l, 2).isEmpty()) b->setToolTip(campo(l, 2));
        if (!campo(l, 3).isEmpty()) b->setProperty("helpContext", campo(l, 3).toInt());
        QObject::connect(b, &QPushButton::clicked, b, [executa, comando] { executa(comando); });
        layout->addWidget(b);
    }
    layout->addStretch();
    return painel;
}

// Reads back the command that the builders stored, from a menu, an item or a panel button. Groups
// keep it on the QMenu as "comandoDoGrupo", so both the sub-menu and its menuAction lead there.
// Null, or an object without the property, gives an empty string.
QString ComandoDe(const QObject* item) {
    if (!item) return {};
    if (auto* menu = qobject_cast<const QMenu*>(item)) return menu->property("comandoDoGrupo").toString();
    if (auto* a = qobject_cast<const QAction*>(item); a && a->menu())
        return a->menu()->property("comandoDoGrupo").toString();
    return item->property("comando").toString();
}

// Goes through the named menus, each with its own edition, then the panels, sharing one set, so a
// command appears once, the menus' first. Commands of hidden items are included, since flags are
// not looked at.
QStringList ComandosDosMenus() {
    QStringList saida;
    QSet<QString> vistos;
    for (const QString& nome : NomesDosMenus())
        comandosDe(linhasDoMenu(nome), saida, vistos);
    comandosDe(linhas(kPaineis), saida, vistos);
    return saida;
}

// Walks down one caption per level, as in "&Cadastros", "Referenciais", "Bancos". Captions are
// compared whole, with the ampersand and accents as written in the outline, so rewording one
// breaks paths that name it; the reports menu, for one, spells its group "Referênciais". The first
// match at a level wins, and the result may be a group.
QAction* ItemDoMenu(const QMenuBar* menu, const QStringList& caminho) {
    if (!menu || caminho.isEmpty()) return nullptr;
    QList<QAction*> acoes = menu->actions();
    QAction* achado = nullptr;
    for (const QString& caption : caminho) {
        achado = nullptr;
        for (QAction* a : acoes)
            if (a->text() == caption) {
                achado = a;
                break;
            }
        if (!achado) return nullptr;
        // A plain item has nothing below it: the empty list makes a further caption fail and the
        // result null, while a path ending here returns the item.
        acoes = achado->menu() ? achado->menu()->actions() : QList<QAction*>{};
    }
    return achado;
}

// Searches nested widgets too and returns the first button with exactly this caption; null when
// the panel is null or has none.
QAbstractButton* BotaoDoPainel(const QWidget* painel, const QString& caption) {
    if (!painel) return nullptr;
    for (QAbstractButton* b : painel->findChildren<QAbstractButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// Asks disponivel about the items and buttons under root that carry a command, and enables or
// disables them to match. The search goes down through sub-menus as well, since each is owned by
// the menu it hangs from; a command found in several places is asked about each time.
void HabilitaComandos(QWidget* root, const std::function<bool(const QString&)>& disponivel) {
    for (QAction* a : root->findChildren<QAction*>()) {
        const QString comando = a->property("comando").toString();
        if (!comando.isEmpty()) a->setEnabled(disponivel(comando));
    }
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        const QString comando = b->property("comando").toString();
        if (!comando.isEmpty()) b->setEnabled(disponivel(comando));
    }
}

} // namespace core
