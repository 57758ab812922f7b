// placeholder until the Windows subset lands
