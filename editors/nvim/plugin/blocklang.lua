-- SPDX-License-Identifier: MIT
-- Neovim (0.7 and later): the blocklang language server, `blocklang --lsp`,
-- for every .bl file, with Neovim's own client and no plugin. One server
-- serves every blocklang buffer; it is started with the first one and
-- started again if it has ended. Set vim.g.blocklang_executable to run
-- another interpreter than the "blocklang" found on PATH, and
-- vim.g.blocklang_lsp = false to leave the server off.
--
-- In a buffer the server serves, completion (<C-x><C-o>), tags (<C-]>),
-- formatting (gq) and K (hover) go to the server, as Neovim 0.10 and later
-- set them for every language server of their own accord. An option or a
-- mapping of K that is already set stays as it is.
if vim.g.loaded_blocklang_lsp then
  return
end
vim.g.loaded_blocklang_lsp = true

local client_id = nil

local function set_unless_set(buffer, option, value)
  if vim.bo[buffer][option] == '' then
    vim.bo[buffer][option] = value
  end
end

-- What Neovim 0.10 sets by itself when a server attaches.
local function set_buffer_defaults(buffer)
  if vim.fn.has('nvim-0.10') == 1 then
    return
  end
  set_unless_set(buffer, 'omnifunc', 'v:lua.vim.lsp.omnifunc')
  set_unless_set(buffer, 'tagfunc', 'v:lua.vim.lsp.tagfunc')
  local formatexpr = vim.fn.has('nvim-0.8') == 1 and 'v:lua.vim.lsp.formatexpr()'
                     or "v:lua.require'blocklang.formatexpr'()"
  set_unless_set(buffer, 'formatexpr', formatexpr)
  -- maparg() sees the buffer's mappings of the current buffer only.
  vim.api.nvim_buf_call(buffer, function()
    if vim.fn.maparg('K', 'n') == '' then
      vim.keymap.set('n', 'K', vim.lsp.buf.hover, { buffer = buffer, desc = 'blocklang: hover' })
    end
  end)
end

local function start_client()
  local executable = vim.g.blocklang_executable or 'blocklang'
  if vim.fn.executable(executable) ~= 1 then
    vim.notify('blocklang: ' .. executable .. ' not found; no language server',
               vim.log.levels.WARN)
    return nil
  end
  local id = vim.lsp.start_client({
    name = 'blocklang',
    cmd = { executable, '--lsp' },
    root_dir = vim.fn.getcwd(),
    on_attach = function(_, buffer) set_buffer_defaults(buffer) end,
  })
  if id then
    -- Where an error and a note share a line, the sign and the text at the
    -- end of the line are the error's, not those of whichever came last.
    vim.diagnostic.config({ severity_sort = true }, vim.lsp.diagnostic.get_namespace(id))
  end
  return id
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
