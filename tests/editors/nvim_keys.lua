-- SPDX-License-Identifier: MIT
-- BLOCKLANG=... SOURCE=... TRANSCRIPT=...
--   nvim --headless --clean -n -i NONE --cmd 'set runtimepath^=EDITORS_VIM,EDITORS_NVIM'
--   -c 'luafile nvim_keys.lua'
--
-- A user's Neovim, with its defaults and the bundled files only, on a
-- program laid out by hand: once the plugin's server has attached, the
-- keys a user presses, each as typed input that Neovim reads from its main
-- loop: gggqG formats the whole file (which must then be what `blocklang
-- --format` writes), <C-x><C-o> completes a name, K shows its hover and
-- <C-]> jumps to a declaration; in a second file, the user's own
-- 'omnifunc' and K stay theirs, and a block typed there takes the
-- formatter's indent. What the user sees goes to the transcript,
-- which the test compares; a step that does not come about fails it.
local blocklang = os.getenv('BLOCKLANG')
local source = os.getenv('SOURCE')
local lines = {}

local function say(format, ...)
  table.insert(lines, string.format(format, ...))
end

local function finish(status)
  vim.fn.writefile(lines, os.getenv('TRANSCRIPT'))
  vim.cmd(status == 0 and 'qall!' or 'cquit!')
end

local function expect(condition, what)
  if not condition then
    say('FAILED: %s', what)
    finish(1)
  end
end

-- Each step types its keys, then waits until its check holds, then reports;
-- the next step starts from the main loop, once Neovim has read the keys.
local function run(steps, index)
  local step = steps[index]
  if not step then
    return finish(0)
  end
  if step.keys then
    vim.api.nvim_input(step.keys)
  end
  local tries = 0
  local function poll()
    local ok, done = pcall(step.until_ or function() return true end)
    if ok and done then
      expect(pcall(step.report), 'the report of ' .. step.name)
      return run(steps, index + 1)
    end
    tries = tries + 1
    expect(tries < 1500, 'timed out waiting for ' .. step.name)
    vim.defer_fn(poll, 20)
  end
  vim.defer_fn(poll, 20)
end

vim.cmd('edit ' .. vim.fn.fnameescape(source))
local buffer = vim.api.nvim_get_current_buf()

local function client()
  return vim.lsp.get_active_clients()[1]
end

local function text()
  return vim.api.nvim_buf_get_lines(buffer, 0, -1, false)
end

local function float_lines()
  for _, window in ipairs(vim.api.nvim_list_wins()) do
    if vim.api.nvim_win_get_config(window).relative ~= '' then
      return vim.api.nvim_buf_get_lines(vim.api.nvim_win_get_buf(window), 0, -1, false)
    end
  end
end

local formatted = vim.fn.systemlist({ blocklang, '--format', source })

run({
  {
    name = 'the server',
    until_ = function() return client() and client().initialized end,
    report = function()
      say('file type %s, server %s', vim.bo.filetype, client().name)
      for _, option in ipairs({ 'omnifunc', 'tagfunc', 'formatexpr', 'expandtab', 'shiftwidth' }) do
        say('%s=%s', option, tostring(vim.bo[option]))
      end
      say('K: %s', vim.fn.maparg('K', 'n', false, true).desc or 'not mapped')
    end,
  },
  {
    name = 'gq',
    keys = 'gggqG',
    until_ = function() return text()[4] ~= '\tVAR half = total / 2' end,
    report = function()
      say('after gggqG:')
      for _, line in ipairs(text()) do
        say('  |%s', line)
      end
      expect(vim.deep_equal(text(), formatted), 'the layout of blocklang --format after gq')
      say('the layout of blocklang --format: yes')
    end,
  },
  {
    name = 'completion',
    keys = 'GoPRINT to<C-x><C-o>',
    until_ = function() return #vim.fn.complete_info({ 'items' }).items > 0 end,
    report = function()
      local words = {}
      for _, item in ipairs(vim.fn.complete_info({ 'items' }).items) do
        table.insert(words, item.word .. ' (' .. item.menu .. ')')
      end
      say('<C-x><C-o> after "PRINT to" offers: %s', table.concat(words, ', '))
    end,
  },
  {
    name = 'the completed line',
    keys = '<Esc>',
    until_ = function() return vim.fn.mode() == 'n' end,
    report = function() say('line %d: %s', vim.fn.line('.'), vim.fn.getline('.')) end,
  },
  {
    name = 'the hover',
    keys = ':2<CR>5|K',
    until_ = function() return float_lines() ~= nil end,
    report = function()
      say('K on total, line 2:')
      for _, line in ipairs(float_lines()) do
        say('  |%s', line)
      end
    end,
  },
  {
    name = 'the jump',
    keys = '<C-w>o:8<CR>21|<C-]>',
    until_ = function() return vim.fn.line('.') ~= 8 end,
    report = function()
      say('<C-]> on half, line 8: line %d, column %d', vim.fn.line('.'), vim.fn.col('.'))
      -- A user's own settings for the file type, for the next file.
      vim.cmd([[autocmd FileType blocklang setlocal omnifunc=syntaxcomplete#Complete
                  \| nnoremap <buffer> K :echo 'mine'<CR>]])
    end,
  },
  {
    name = "a file with the user's settings",
    keys = ':edit mine.bl<CR>',
    until_ = function() return #vim.lsp.buf_get_clients(0) > 0 end,
    report = function()
      say('in mine.bl, with the user\'s omnifunc and K: omnifunc=%s, K=%s, tagfunc=%s',
          vim.bo.omnifunc, vim.fn.maparg('K', 'n'), vim.bo.tagfunc)
    end,
  },
  {
    name = 'typing a block',
    keys = 'iSTART<CR>START<CR>PRINT 1<CR>FINISH<CR>FINISH<Esc>',
    until_ = function() return vim.fn.mode() == 'n' and vim.fn.line('$') == 5 end,
    report = function()
      say('typed in mine.bl:')
      for _, line in ipairs(vim.api.nvim_buf_get_lines(0, 0, -1, false)) do
        say('  |%s', line)
      end
    end,
  },
}, 1)
