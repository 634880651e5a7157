-- SPDX-License-Identifier: MIT
-- Neovim (0.7 and later): the blocklang language server, `blocklang --lsp`,
-- for every .bl file, with Neovim's own client and no plugin. One server
-- serves every blocklang buffer; it is started with the first one and
-- started again if it has ended. Set vim.g.blocklang_executable to run
-- another interpreter than the "blocklang" found on PATH, and
-- vim.g.blocklang_lsp = false to leave the server off.
if vim.g.loaded_blocklang_lsp then
  return
end
vim.g.loaded_blocklang_lsp = true

local client_id = nil

local function start_client()
  local executable = vim.g.blocklang_executable or 'blocklang'
  if vim.fn.executable(executable) ~= 1 then
    vim.notify('blocklang: ' .. executable .. ' not found; no language server',
               vim.log.levels.WARN)
    return nil
  end
  return vim.lsp.start_client({
    name = 'blocklang',
    cmd = { executable, '--lsp' },
    root_dir = vim.fn.getcwd(),
  })
end

local function attach(buffer)
  if vim.g.blocklang_lsp == false then
    return
  end
  local client = client_id and vim.lsp.get_client_by_id(client_id)
  if not client or client.is_stopped() then
    client_id = start_client()
  end
  if client_id then
    vim.lsp.buf_attach_client(buffer, client_id)
  end
end

local group = vim.api.nvim_create_augroup('blocklang_lsp', { clear = true })
-- Vim's list of file types gives .bl to another language.
vim.api.nvim_create_autocmd({ 'BufNewFile', 'BufRead' }, {
  group = group,
  pattern = '*.bl',
  command = 'set filetype=blocklang',
})
vim.api.nvim_create_autocmd('FileType', {
  group = group,
  pattern = 'blocklang',
  callback = function(event) attach(event.buf) end,
})
